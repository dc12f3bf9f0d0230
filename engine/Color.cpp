/*
 * Turns the first eight characters of a text into four colour channels, one pair at a time, and
 * reports bad input by throwing.
 */
#include "engine/Color.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void Fail(std::string_view hex, std::string_view why) {
  throw std::invalid_argument("HexRGBAToColor(\"" + std::string(hex) + "\"): " + std::string(why));
}

// One channel: a two-character pair with optional white space around the digits.
float ParsePair(std::string_view hex, std::string_view pair) {
  // Trimming from both ends lets a pair hold a single digit: " f" reads as 15, while two spaces
  // leave nothing and fail.
  size_t begin = 0, end = pair.size();
  while (begin < end && IsSpace(pair[begin])) ++begin;
  while (end > begin && IsSpace(pair[end - 1])) --end;
  if (begin == end) Fail(hex, "a pair has no digits");
  int value = 0;
  for (size_t i = begin; i < end; ++i) {
    const int digit = HexDigit(pair[i]);
    if (digit < 0) Fail(hex, "\"" + std::string(pair) + "\" is not hexadecimal");
    // For "8f" the value goes 8, then 8 * 16 + 15 = 143, which returns about 0.56.
    value = value * 16 + digit;
  }
  return static_cast<float>(value) / 255.0f;
}

}  // namespace

Color HexRGBAToColor(std::string_view hex) {
  // This check also keeps every substr below within the text.
  if (hex.size() < 8) Fail(hex, "needs eight hexadecimal digits");
  return {ParsePair(hex, hex.substr(0, 2)), ParsePair(hex, hex.substr(2, 2)),
          ParsePair(hex, hex.substr(4, 2)), ParsePair(hex, hex.substr(6, 2))};
}

}  // namespace engine
