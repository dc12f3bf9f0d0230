#pragma once
// Checks of the program's option values, each giving the value or a message
// that names the option and what was given. Numbers follow the one rule of
// engine/NumberText.h, which scripts follow too: plain decimal digits
// (leading zeros mean nothing), no sign, no octal, no hex, no spaces.

#include <string>

#include "engine/NumberText.h"

namespace app {

// `text` as a whole number from `min` to `max`, e.g. for `--frames`:
// "--frames: 'abc' is not a whole number", "--frames: '-1' is out of range
// (0 to 1099511627776)".
using engine::ParseWholeNumber;
using engine::WholeNumber;

// "WxH" with each side a whole number from `minSide` to `maxSide` pixels.
using engine::ParsePictureSize;
using engine::PictureSize;

// Empty when `text` can name a file; a value that starts with '-' is an
// option given where a file name belongs ("--screenshot --headless").
std::string CheckFileName(const std::string& flag, const std::string& text);

}  // namespace app
