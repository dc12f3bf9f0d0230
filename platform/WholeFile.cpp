#include "platform/WholeFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <mutex>
#include <utility>

#include "engine/PrintableText.h"

namespace platform {
namespace {

// Temporary names tried before giving up on finding a free one.
constexpr int kTemporaryNameTries = 100;
// Links followed from a name before it counts as a loop (Linux's own limit).
constexpr int kMaxLinkHops = 40;
// The failure of a pipe that no one reads, and of a name that no longer
// names a regular file; every other is an errno.
constexpr int kNoReader = -1;
constexpr int kNotRegular = -2;

std::string Reason(int failure) {
  if (failure == kNoReader) return "nothing reads from the pipe";
  return failure == kNotRegular ? "not a regular file" : std::strerror(failure);
}

// close() that reports: 0 or errno (a write that failed late shows here).
int CloseReporting(int fd) { return close(fd) == 0 || errno == EINTR ? 0 : errno; }

// A device: written in place; 0 or errno.
int WriteInPlace(const std::string& path, const void* data, size_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  const int written = WriteAllBytes(fd, data, size);
  const int closed = CloseReporting(fd);
  return written != 0 ? written : closed;
}

// A pipe: opened without waiting, which fails when no one has it open for
// reading, then written as usual (at the reader's pace); 0, kNoReader or errno.
int WriteToPipe(const std::string& path, const void* data, size_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENXIO ? kNoReader : errno;
  const int flags = fcntl(fd, F_GETFL);
  int failure = flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ? errno : 0;
  if (failure == 0) failure = WriteAllBytes(fd, data, size);
  const int closed = CloseReporting(fd);
  return failure != 0 ? failure : closed;
}

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The name that `path` ends at through its links, so that replacing the
// file keeps the links, and a link to a file yet to be made makes that file.
std::string FinalPath(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length < 0) return path;
    const std::string named(target, static_cast<size_t>(length));
    path = named[0] == '/' ? named : Folder(path) + named;
  }
  return path;
}

// The temporary file being written, for the handler that removes it when
// a signal whose default ends the program comes meanwhile (an interrupt, a
// termination, a hang-up, a quit, a user's or a timer's signal), in
// whichever thread it lands. The name is held from before the file is made
// until after it is renamed: a signal on either side of that finds no file
// under it, never half a name. One write at a time.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};
char heldName[PATH_MAX];
std::atomic<bool> nameHeld{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");
std::mutex heldNameUse;

extern "C" void RemoveHeldFile(int signal) {
  if (nameHeld.load()) unlink(heldName);
  // SA_RESETHAND put the default action back: raised again, the signal ends
  // the program as it would have, once this handler returns.
  raise(signal);
}

// While it lives, an ending signal removes the file held by Hold() first.
// Only signals whose action is the default are caught: where the program
// handles one itself (a window quits on it), it ends its write as usual.
class TemporaryFileGuard {
 public:
  TemporaryFileGuard() : lock(heldNameUse) {
    struct sigaction removing {};
    removing.sa_handler = RemoveHeldFile;
    removing.sa_flags = SA_RESETHAND;
    sigemptyset(&removing.sa_mask);
    for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
      installed[k] = sigaction(kEndingSignals[k], nullptr, &before[k]) == 0 &&
                     before[k].sa_handler == SIG_DFL &&
                     sigaction(kEndingSignals[k], &removing, nullptr) == 0;
    }
  }
  ~TemporaryFileGuard() {
    nameHeld = false;
    for (size_t k = 0; k < std::size(kEndingSignals); ++k)
      if (installed[k]) sigaction(kEndingSignals[k], &before[k], nullptr);
  }
  TemporaryFileGuard(const TemporaryFileGuard&) = delete;
  TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

  // The file to remove, before it is made; false when it is too long to hold.
  bool Hold(const std::string& name) {
    nameHeld = false;
    if (name.size() >= sizeof heldName) return false;
    std::memcpy(heldName, name.c_str(), name.size() + 1);
    nameHeld = true;
    return true;
  }
  void Release() { nameHeld = false; }

 private:
  std::lock_guard<std::mutex> lock;
  struct sigaction before[std::size(kEndingSignals)]{};
  bool installed[std::size(kEndingSignals)] = {};
};

// Opens a new, unique ".NAME.PID-N.part" beside `target`, held by `guard`
// when there is one; the descriptor or -1 with errno set.
int OpenTemporary(const std::string& target, std::string& temporary, TemporaryFileGuard* guard) {
  const std::string folder = Folder(target);
  const std::string name = target.substr(folder.size());
  static std::atomic<unsigned> counter{0};
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    temporary = folder + "." + name + "." + std::to_string(getpid()) + "-" +
                std::to_string(counter++) + ".part";
    if (guard) guard->Hold(temporary);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (guard) guard->Release();  // someone else's
    if (errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// What stops a file beside `target` from being made and renamed over it:
// its folder missing or closed, or a file there that may not be written (as
// `mv` would not replace it either); 0 when nothing does, else errno.
int ReplaceBlocker(const std::string& target) {
  const std::string folder = Folder(target);
  if (access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) return errno;
  if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) return errno;
  return 0;
}

// Synced before the rename, so that a crash cannot leave an empty file in
// the old one's place (file systems that cannot sync say EINVAL), closed and
// renamed over `target`; 0 or errno. The temporary file is gone afterwards,
// whatever happened.
int SyncAndRename(int fd, const std::string& temporary, const std::string& target,
                  int failure = 0) {
  if (failure == 0 && fsync(fd) != 0 && errno != EINVAL) failure = errno;
  const int closed = CloseReporting(fd);
  if (failure == 0) failure = closed;
  if (failure == 0 && rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) unlink(temporary.c_str());
  return failure;
}

// Through a temporary file and a rename; 0 or errno.
int Replace(const std::string& path, const void* data, size_t size) {
  const std::string target = FinalPath(path);
  if (const int blocked = ReplaceBlocker(target); blocked != 0) return blocked;
  TemporaryFileGuard guard;
  std::string temporary;
  const int fd = OpenTemporary(target, temporary, &guard);
  if (fd < 0) return errno;
  return SyncAndRename(fd, temporary, target, WriteAllBytes(fd, data, size));
}

bool WritableStandardOutput() {
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

}  // namespace

int WriteAllBytes(int fd, const void* data, size_t size) {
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

bool IsStandardOutput(const std::string& path) {
  if (path == kStandardOutputName) return true;
  struct stat out {
  }, named{};
  return WritableStandardOutput() && fstat(STDOUT_FILENO, &out) == 0 &&
         stat(path.c_str(), &named) == 0 && out.st_dev == named.st_dev &&
         out.st_ino == named.st_ino;
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error) {
  int failure = 0;
  struct stat info {};
  if (path.empty()) {
    failure = ENOENT;
  } else if (IsStandardOutput(path)) {
    failure = WriteAllBytes(STDOUT_FILENO, data, size);
  } else if (stat(path.c_str(), &info) != 0) {
    failure = errno == ENOENT ? Replace(path, data, size) : errno;
  } else if (S_ISDIR(info.st_mode)) {
    failure = EISDIR;
  } else if (S_ISREG(info.st_mode)) {
    failure = Replace(path, data, size);
  } else if (S_ISFIFO(info.st_mode)) {
    failure = WriteToPipe(path, data, size);
  } else {
    failure = WriteInPlace(path, data, size);
  }
  if (failure == 0) return true;
  error = "cannot write " + engine::PrintableName(path) + ": " + Reason(failure);
  return false;
}

std::string CheckWritable(const std::string& path) {
  int failure = 0;
  struct stat info {};
  if (path.empty()) {
    failure = ENOENT;
  } else if (IsStandardOutput(path)) {
    return {};
  } else if (stat(path.c_str(), &info) != 0) {
    failure = errno == ENOENT ? ReplaceBlocker(FinalPath(path)) : errno;
  } else if (S_ISDIR(info.st_mode)) {
    failure = EISDIR;
  } else if (S_ISREG(info.st_mode)) {
    failure = ReplaceBlocker(FinalPath(path));
  }
  if (failure == 0) return {};
  return "cannot write " + engine::PrintableName(path) + ": " + Reason(failure);
}

GrowingFile::GrowingFile(std::string path) : path_(std::move(path)) {}

GrowingFile::~GrowingFile() {
  if (fd_ < 0) return;
  close(fd_);
  unlink(temporary_.c_str());
}

std::string GrowingFile::Check(bool& notRegular) const {
  notRegular = false;
  struct stat info {};
  if (stat(path_.c_str(), &info) == 0) {
    notRegular = !S_ISREG(info.st_mode);
    if (notRegular) return "not a regular file";
  } else if (errno != ENOENT) {
    return std::strerror(errno);
  }
  const int blocked = ReplaceBlocker(FinalPath(path_));
  return blocked == 0 ? std::string() : std::strerror(blocked);
}

int GrowingFile::Append(const char* data, size_t size) {
  if (failure_ != 0) return failure_;
  if (fd_ < 0 && !finished_) {
    target_ = FinalPath(path_);
    fd_ = OpenTemporary(target_, temporary_, nullptr);
    if (fd_ < 0) return failure_ = errno;
  }
  failure_ = WriteAllBytes(fd_, data, size);
  if (failure_ == 0) {
    written_ += size;
  } else {
    // Cut back to the appends that got there whole (a file can always be
    // shortened); should even that fail, the part of this one stays.
    const int cut = ftruncate(fd_, static_cast<off_t>(written_));
    static_cast<void>(cut);
  }
  return failure_;
}

int GrowingFile::Finish() {
  if (finished_) return failure_;
  if (fd_ < 0) Append("", 0);
  finished_ = true;
  if (fd_ < 0) return failure_;
  const int fd = std::exchange(fd_, -1);
  // The name may have been given to something else meanwhile: only a
  // regular file is ever replaced.
  struct stat info {};
  const int changed =
      lstat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode) ? kNotRegular : 0;
  const int done = SyncAndRename(fd, temporary_, target_, changed);
  if (failure_ == 0) failure_ = done;
  return done;
}

std::string GrowingFile::Reason(int failure) { return platform::Reason(failure); }

bool ReadWholeFile(const std::string& path, size_t limit, std::string& text, std::string& reason) {
  const auto refused = [&](std::string why) {
    reason = std::move(why);
    return false;
  };
  // Anything but a regular file (a pipe, a terminal) could keep a read
  // waiting for ever: it is refused, and the file is opened without waiting.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return refused(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return refused(std::strerror(EISDIR));
  if (!S_ISREG(info.st_mode)) return refused("not a regular file");
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return refused(std::strerror(errno));
  // The name may have been given to another file since it was looked at.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return refused("not a regular file");
  }
  char buffer[4096];
  reason.clear();
  while (text.size() < limit) {
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) reason = std::strerror(errno);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return reason.empty();
}

}  // namespace platform
