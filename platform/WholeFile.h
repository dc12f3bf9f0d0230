#pragma once
// Writing a file all at once, or not at all, and reading one whole. A file
// (new or replaced) is written beside its final place under a hidden
// temporary name, synced, and only then renamed into place, so no reader
// ever sees half of it and a failure leaves what was there before; an
// interrupt or a termination on the way removes the temporary file before
// the program ends. Standard output ("-", or a name of the file it is), a
// device (/dev/full) and a pipe with a reader are written straight to: there
// is nothing to replace and nothing left behind. A pipe that no one reads
// fails at once, never waits.

#include <cstddef>
#include <string>

namespace platform {

// The name that stands for standard output.
inline constexpr const char* kStandardOutputName = "-";

// Writes `size` bytes from `data` as the whole content of `path`, through
// any links (a link to a file yet to be made makes that file). False with
// `error` = "cannot write PATH: REASON" (strerror) on any failure.
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error);

// Whether `path` is "-" or names the file that standard output is.
bool IsStandardOutput(const std::string& path);

// Writes all `size` bytes to `fd`, through short writes and interruptions;
// 0, or the errno of the write that failed.
int WriteAllBytes(int fd, const void* data, size_t size);

// Why writing `path` with WriteWholeFile would fail, looked at before
// anything is made: its folder missing or closed, a folder in its place, a
// file that may not be written. Empty when nothing stands in the way (the
// write itself may still fail), else "cannot write PATH: REASON".
std::string CheckWritable(const std::string& path);

// A file that grows as a run goes on (a recording): written under a hidden
// temporary name beside its final place (through links: beside their
// target) and renamed into place by Finish(), so that until then the name
// holds what it held. Only a regular file or a new name becomes one.
class GrowingFile {
 public:
  explicit GrowingFile(std::string path);  // nothing is made yet
  ~GrowingFile();                          // a temporary file not renamed is removed
  GrowingFile(const GrowingFile&) = delete;
  GrowingFile& operator=(const GrowingFile&) = delete;

  // Looked at before anything is made: "not a regular file" (`notRegular`
  // set) for a folder, a pipe or a device, strerror for a folder missing or
  // closed or a file that may not be written; empty when fine.
  std::string Check(bool& notRegular) const;
  // Appends `size` bytes; the first call makes the temporary file. At the
  // first failure the file is cut back to what the calls before wrote, and
  // every later call is dropped. 0, or that failure's errno.
  int Append(const char* data, size_t size);
  // Syncs the file and renames it into place, also after a failed Append
  // (it then holds what was appended before); only a regular file is ever
  // replaced. 0 or the failure of this call; later calls change nothing.
  int Finish();
  // The first failure so far, 0 when none; a failure's reason (strerror).
  int Failure() const { return failure_; }
  static std::string Reason(int failure);
  const std::string& Path() const { return path_; }

 private:
  std::string path_, target_, temporary_;
  int fd_ = -1;
  size_t written_ = 0;  // bytes appended whole
  int failure_ = 0;
  bool finished_ = false;
};

// At most `limit` bytes of the regular file `path` into `text`, without
// waiting on anything that is no regular file. False with `reason` set
// (strerror, or "not a regular file").
bool ReadWholeFile(const std::string& path, size_t limit, std::string& text, std::string& reason);

}  // namespace platform
