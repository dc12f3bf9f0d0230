#pragma once

#include <string_view>

namespace engine {

// Colour channels in [0, 1].
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  bool operator==(const Color&) const = default;
};

// The colour of eight hexadecimal digits "RRGGBBAA", each channel its byte
// divided by 255. Digits of either case; white space around the digits of a
// pair is accepted; characters after the eighth are ignored. A shorter text or
// a pair that is not hexadecimal throws std::invalid_argument naming the text.
Color HexRGBAToColor(std::string_view hex);

}  // namespace engine
