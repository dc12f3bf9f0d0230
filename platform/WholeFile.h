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

// At most `limit` bytes of the regular file `path` into `text`, without
// waiting on anything that is no regular file. False with `reason` set
// (strerror, or "not a regular file").
bool ReadWholeFile(const std::string& path, size_t limit, std::string& text, std::string& reason);

}  // namespace platform
