#pragma once
// Checks of the program's option values, each giving the value or a message
// that names the option and what was given. Numbers are plain decimal digits
// (leading zeros mean nothing): no sign, no octal, no hex, no spaces.

#include <cstdint>
#include <string>

namespace app {

struct WholeNumber {
  uint64_t value = 0;
  std::string error;  // empty when the text was a whole number in range
};

// `text` as a whole number from `min` to `max`, e.g. for `--frames`:
// "--frames: 'abc' is not a whole number", "--frames: '-1' is out of range
// (0 to 1099511627776)".
WholeNumber ParseWholeNumber(const std::string& flag, const std::string& text, uint64_t min,
                             uint64_t max);

struct PictureSize {
  int width = 0, height = 0;
  std::string error;  // empty when fine
};

// "WxH" with each side a whole number from `minSide` to `maxSide` pixels.
PictureSize ParsePictureSize(const std::string& flag, const std::string& text, int minSide,
                             int maxSide);

// Empty when `text` can name a file; a value that starts with '-' is an
// option given where a file name belongs ("--screenshot --headless").
std::string CheckFileName(const std::string& flag, const std::string& text);

}  // namespace app
