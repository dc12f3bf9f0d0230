#pragma once
// Writing a file all at once, or not at all. A file (new or replaced) is
// written beside its final place under a hidden temporary name, synced, and
// only then renamed into place, so no reader ever sees half of it and a
// failure leaves what was there before. A device or a pipe (/dev/full,
// /dev/stdout on a terminal) is written straight to: there is nothing to
// replace and nothing left behind.

#include <cstddef>
#include <string>

namespace platform {

// Writes `size` bytes from `data` as the whole content of `path`. False with
// `error` = "cannot write PATH: REASON" (strerror) on any failure.
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error);

}  // namespace platform
