// HexRGBAToColor on any text: a colour whose every channel is a byte over
// 255, or std::invalid_argument naming the text; never anything else. Eight
// hexadecimal digits are always a colour, and a character among the first
// eight that is neither a digit nor white space never is.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/Color.h"
#include "fuzz/FuzzCheck.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsByte(float channel) {
  const float byte = channel * 255.0f;
  return channel >= 0.0f && channel <= 1.0f && std::fabs(byte - std::round(byte)) < 1e-3f;
}

// The first eight characters: all hexadecimal digits (1), one that cannot be
// part of a pair (-1), or neither (0).
int Shape(std::string_view hex) {
  if (hex.size() < 8) return -1;
  bool allDigits = true;
  for (size_t k = 0; k < 8; ++k) {
    if (HexDigit(hex[k]) >= 0) continue;
    if (!IsSpace(hex[k])) return -1;
    allDigits = false;
  }
  return allDigits ? 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view hex(reinterpret_cast<const char*>(data), size);
  const int shape = Shape(hex);
  try {
    const engine::Color c = engine::HexRGBAToColor(hex);
    fuzz::Check(shape >= 0, "a text that cannot be a colour was taken for one");
    for (float channel : {c.r, c.g, c.b, c.a})
      fuzz::Check(IsByte(channel), "a channel that is not a byte over 255");
    if (shape == 1) {
      const float red = static_cast<float>(HexDigit(hex[0]) * 16 + HexDigit(hex[1])) / 255.0f;
      fuzz::Check(c.r == red, "eight digits that do not give their red");
    }
  } catch (const std::invalid_argument& e) {
    fuzz::Check(shape <= 0, "eight hexadecimal digits refused");
    fuzz::Check(fuzz::StartsWith(e.what(), "HexRGBAToColor(\""),
                "a refusal that does not name the text");
  }
  return 0;
}
