#pragma once
// Numbers as outside text gives them (a command line's option, a script's
// word), checked by one rule, each giving the value or a message that names
// what was given and what was wanted. Numbers are plain decimal digits
// (leading zeros mean nothing): no sign, no octal, no hex, no spaces, no
// fraction or exponent.

#include <cstdint>
#include <string>

namespace engine {

struct WholeNumber {
  uint64_t value = 0;
  std::string error;  // empty when the text was a whole number in range
};

// `text` as a whole number from `min` to `max`, `name` saying whose, e.g. for
// `--frames`: "--frames: 'abc' is not a whole number", "--frames: '-1' is
// out of range (0 to 1099511627776)".
WholeNumber ParseWholeNumber(const std::string& name, const std::string& text, uint64_t min,
                             uint64_t max);

struct PictureSize {
  int width = 0, height = 0;
  std::string error;  // empty when fine
};

// "WxH" with each side a whole number from `minSide` to `maxSide` pixels:
// "--size: '720by1280' is not a size: write it like 720x1280", "--size:
// '15x960' is out of range: each side from 16 to 8192 pixels".
PictureSize ParsePictureSize(const std::string& name, const std::string& text, int minSide,
                             int maxSide);

// "NAME: 'TEXT'", the text shown printable: how each complaint begins.
std::string QuotedValue(const std::string& name, const std::string& text);

}  // namespace engine
