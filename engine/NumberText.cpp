/*
 * Turns text into a whole number or a picture size, with any failure described in the result's
 * error string. ReadDigits first classifies the text, then each parser applies its own range, so
 * malformed text and an out-of-range number get different messages.
 */
#include "engine/NumberText.h"

#include <limits>

#include "engine/PrintableText.h"

namespace engine {
namespace {

enum class Digits { Number, NotANumber, TooLarge };

// Plain decimal digits into `value`; more digits than uint64_t holds read as
// too large, so that the caller can tell "out of range" from "not a number".
Digits ReadDigits(const std::string& text, uint64_t& value) {
  if (text.empty()) return Digits::NotANumber;
  value = 0;
  bool tooLarge = false;
  for (const char c : text) {
    if (c < '0' || c > '9') return Digits::NotANumber;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tests before multiplying, as the product could wrap. After 1844674407370955161 a digit 5
    // just fits, while 6 lowers the limit to 1844674407370955160 and is too large.
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) tooLarge = true;
    // The loop runs on after an overflow, so a later letter still gives NotANumber; the wrapped
    // value means nothing by then.
    value = value * 10 + digit;
  }
  return tooLarge ? Digits::TooLarge : Digits::Number;
}

std::string OutOfRange(const std::string& name, const std::string& text, uint64_t min,
                       uint64_t max) {
  return QuotedValue(name, text) + " is out of range (" + std::to_string(min) + " to " +
         std::to_string(max) + ")";
}

}  // namespace

std::string QuotedValue(const std::string& name, const std::string& text) {
  return name + ": '" + Printable(text) + "'";
}

WholeNumber ParseWholeNumber(const std::string& name, const std::string& text, uint64_t min,
                             uint64_t max) {
  WholeNumber n;
  // A minus sign before digits is a number all the same, just not one in range.
  const bool negative = text.size() > 1 && text[0] == '-';
  // "-5" is read as 5 and rejected through `negative`, as is "-0"; a lone "-" keeps its sign and
  // is not a number.
  const Digits digits = ReadDigits(negative ? text.substr(1) : text, n.value);
  if (digits == Digits::NotANumber) {
    n.error = QuotedValue(name, text) + " is not a whole number";
  } else if (negative || digits == Digits::TooLarge || n.value < min || n.value > max) {
    n.error = OutOfRange(name, text, min, max);
  }
  return n;
}

PictureSize ParsePictureSize(const std::string& name, const std::string& text, int minSide,
                             int maxSide) {
  PictureSize size;
  // The first 'x' splits the text, so "1x2x3" fails on its height "2x3", and "720x" on an empty
  // one.
  const size_t x = text.find('x');
  uint64_t w = 0, h = 0;
  const Digits dw = x == std::string::npos ? Digits::NotANumber : ReadDigits(text.substr(0, x), w);
  const Digits dh = x == std::string::npos ? Digits::NotANumber : ReadDigits(text.substr(x + 1), h);
  if (dw == Digits::NotANumber || dh == Digits::NotANumber) {
    size.error = QuotedValue(name, text) + " is not a size: write it like 720x1280";
    return size;
  }
  // The Digits test comes first because a wrapped side could land between the limits by chance.
  const auto inRange = [&](Digits d, uint64_t side) {
    return d == Digits::Number && side >= static_cast<uint64_t>(minSide) &&
           side <= static_cast<uint64_t>(maxSide);
  };
  if (!inRange(dw, w) || !inRange(dh, h)) {
    size.error = QuotedValue(name, text) + " is out of range: each side from " +
                 std::to_string(minSide) + " to " + std::to_string(maxSide) + " pixels";
    return size;
  }
  size.width = static_cast<int>(w);
  size.height = static_cast<int>(h);
  return size;
}

}  // namespace engine
