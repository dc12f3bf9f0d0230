// The command line's value checks on any text: a value, or a complaint that
// starts with the option and the text given, never both and never neither.
// The first byte picks the check (and for numbers the range); the rest is
// the text. Numbers are checked against a plain reading of their digits.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "app/CommandLine.h"
#include "engine/PrintableText.h"
#include "fuzz/FuzzCheck.h"

namespace {

const std::string kFlag = "--frames";

struct Range {
  uint64_t min, max;
};
constexpr Range kRanges[] = {
    {0, uint64_t{1} << 40},                     // --frames
    {0, std::numeric_limits<uint64_t>::max()},  // --seed
    {16, 8192},                                 // a picture's side
};
constexpr int kMinSide = 16, kMaxSide = 8192;

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Digits without leading zeros ("0" for zero), so that numbers compare as
// strings: by length, then by digits.
std::string Canonical(const std::string& digits) {
  const size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

bool NotAbove(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a <= b;
}

bool InRange(const std::string& digits, uint64_t min, uint64_t max) {
  const std::string n = Canonical(digits);
  return NotAbove(std::to_string(min), n) && NotAbove(n, std::to_string(max));
}

void WholeNumber(const std::string& text, const Range& range) {
  const app::WholeNumber n = app::ParseWholeNumber(kFlag, text, range.min, range.max);
  const bool valid = AllDigits(text) && InRange(text, range.min, range.max);
  fuzz::Check(n.error.empty() == valid, "a number taken or refused against its digits");
  if (valid) {
    fuzz::Check(std::to_string(n.value) == Canonical(text), "a number read as another");
    return;
  }
  fuzz::Check(fuzz::StartsWith(n.error, kFlag + ": '" + engine::Printable(text) + "'"),
              "a refused number not named with its option");
}

void PictureSize(const std::string& text) {
  const app::PictureSize size = app::ParsePictureSize(kFlag, text, kMinSide, kMaxSide);
  const size_t x = text.find('x');
  const bool valid = x != std::string::npos && AllDigits(text.substr(0, x)) &&
                     AllDigits(text.substr(x + 1)) &&
                     InRange(text.substr(0, x), kMinSide, kMaxSide) &&
                     InRange(text.substr(x + 1), kMinSide, kMaxSide);
  fuzz::Check(size.error.empty() == valid, "a size taken or refused against its digits");
  if (valid) {
    fuzz::Check(std::to_string(size.width) == Canonical(text.substr(0, x)) &&
                    std::to_string(size.height) == Canonical(text.substr(x + 1)),
                "a size read as another");
    return;
  }
  fuzz::Check(fuzz::StartsWith(size.error, kFlag + ": '" + engine::Printable(text) + "'"),
              "a refused size not named with its option");
}

void FileName(const std::string& text) {
  const std::string complaint = app::CheckFileName(kFlag, text);
  const bool valid = !text.empty() && text[0] != '-';
  fuzz::Check(complaint.empty() == valid, "a file name taken or refused wrongly");
  if (!valid) fuzz::Check(fuzz::StartsWith(complaint, kFlag), "a refusal without its option");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  constexpr size_t kRangeCount = sizeof kRanges / sizeof kRanges[0];
  const size_t pick = data[0] % (kRangeCount + 2);
  if (pick < kRangeCount) {
    WholeNumber(text, kRanges[pick]);
  } else if (pick == kRangeCount) {
    PictureSize(text);
  } else {
    FileName(text);
  }
  return 0;
}
