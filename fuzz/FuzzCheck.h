#pragma once
// What every fuzz target asserts: a broken promise prints what was promised
// and aborts, which libFuzzer reports as a crash with the input that did it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void Check(bool promise, const char* what) {
  if (promise) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Whether `text` holds no control byte (C0 or DEL) that a terminal would obey.
inline bool Printable(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace fuzz
