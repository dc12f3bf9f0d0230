#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Temporary names tried before giving up on finding a free one.
constexpr int kTemporaryNameTries = 100;

// Writes everything, through short writes and interruptions; 0 or errno.
int WriteAll(int fd, const void* data, size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

// close() that reports: 0 or errno (a write that failed late shows here).
int CloseReporting(int fd) { return close(fd) == 0 || errno == EINTR ? 0 : errno; }

// A device or a pipe: written in place; 0 or errno.
int WriteInPlace(const std::string& path, const void* data, size_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  const int written = WriteAll(fd, data, size);
  const int closed = CloseReporting(fd);
  return written != 0 ? written : closed;
}

// The file that `path` names, through any links, so that replacing it keeps
// the links; `path` itself when there is no such file yet.
std::string FinalPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string final(real);
  std::free(real);
  return final;
}

// Opens a new, unique ".NAME.PID-N.part" beside `target`; the descriptor
// or -1 with errno set.
int OpenTemporary(const std::string& target, std::string& temporary) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  static std::atomic<unsigned> counter{0};
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    temporary = folder + "." + name + "." + std::to_string(getpid()) + "-" +
                std::to_string(counter++) + ".part";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Through a temporary file and a rename; 0 or errno. The temporary file is
// gone afterwards, whatever happened.
int Replace(const std::string& path, const void* data, size_t size) {
  const std::string target = FinalPath(path);
  // A file that may not be written is not replaced either (as `mv` would).
  if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) return errno;
  std::string temporary;
  const int fd = OpenTemporary(target, temporary);
  if (fd < 0) return errno;
  int failure = WriteAll(fd, data, size);
  // Synced before the rename, so that a crash cannot leave an empty file in
  // the old one's place; file systems that cannot sync say EINVAL.
  if (failure == 0 && fsync(fd) != 0 && errno != EINVAL) failure = errno;
  const int closed = CloseReporting(fd);
  if (failure == 0) failure = closed;
  if (failure == 0 && rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) unlink(temporary.c_str());
  return failure;
}

}  // namespace

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error) {
  int failure = 0;
  struct stat info {};
  if (path.empty()) {
    failure = ENOENT;
  } else if (stat(path.c_str(), &info) != 0) {
    failure = errno == ENOENT ? Replace(path, data, size) : errno;
  } else if (S_ISDIR(info.st_mode)) {
    failure = EISDIR;
  } else {
    failure = S_ISREG(info.st_mode) ? Replace(path, data, size) : WriteInPlace(path, data, size);
  }
  if (failure == 0) return true;
  error = "cannot write " + path + ": " + std::strerror(failure);
  return false;
}

}  // namespace platform
