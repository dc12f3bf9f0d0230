#pragma once
// Outside text (a script's word, a file name, an argument) as it may be
// shown in a message: a terminal shows it as written and obeys none of it.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The characters of an outside word (a script's, an option's value) that a
// message shows; past them, "…".
inline constexpr size_t kShownCharacters = 60;
// A file name is shown whole up to the longest that the system can open
// (PATH_MAX), so that a message always says which file.
inline constexpr size_t kShownNameCharacters = 4096;

// `text` with every control byte (C0, DEL, C1), every byte of a
// bidirectional formatting character (U+202E, the right-to-left override,
// as \xe2\x80\xae; the other overrides, embeddings, isolates and marks)
// and every byte that is no part of valid UTF-8 written as \xNN, cut after `shown` characters (an
// escape counts as one) with "…" in place of the rest.
std::string Printable(std::string_view text, size_t shown = kShownCharacters);

// A file name, shown so.
inline std::string PrintableName(std::string_view name) {
  return Printable(name, kShownNameCharacters);
}

}  // namespace engine
