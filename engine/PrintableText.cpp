#include "engine/PrintableText.h"

namespace engine {
namespace {

bool Continues(unsigned char byte) { return byte >= 0x80 && byte <= 0xbf; }

// The bidirectional formatting characters, which reorder the text shown
// around them (a right-to-left override makes "exe.txt" read "txt.exe"):
// the embeddings and overrides U+202A to U+202E, the isolates U+2066 to
// U+2069, and the marks U+200E, U+200F and U+061C.
bool IsBidiControl(std::string_view text, size_t at, size_t length) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
  if (length == 2) return byte(0) == 0xd8 && byte(1) == 0x9c;
  if (length != 3 || byte(0) != 0xe2) return false;
  if (byte(1) == 0x80)
    return byte(2) == 0x8e || byte(2) == 0x8f || (byte(2) >= 0xaa && byte(2) <= 0xae);
  return byte(1) == 0x81 && byte(2) >= 0xa6 && byte(2) <= 0xa9;
}

// The length of the valid UTF-8 character at `text[at]` that is no control
// character, or 0: overlong forms, surrogates, code points past U+10FFFF,
// the C1 controls (U+0080 to U+009F, which some terminals obey) and the
// bidirectional formatting characters are not.
size_t CharacterLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  if (lead >= 0x20 && lead < 0x7f) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the second byte's range
  if (lead == 0xc2) {
    length = 2, low = 0xa0;
  } else if (lead > 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
  }
  if (length == 0 || at + length > text.size()) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (!Continues(byte(k))) return 0;
  return IsBidiControl(text, at, length) ? 0 : length;
}

void AppendEscaped(std::string& shown, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  shown += "\\x";
  shown += kDigits[byte >> 4];
  shown += kDigits[byte & 0xf];
}

}  // namespace

std::string Printable(std::string_view text, size_t shown) {
  std::string printable;
  size_t at = 0;
  for (size_t characters = 0; at < text.size(); ++characters) {
    if (characters == shown) return printable + "…";
    const size_t length = CharacterLength(text, at);
    if (length == 0) {
      AppendEscaped(printable, static_cast<unsigned char>(text[at++]));
    } else {
      printable.append(text, at, length);
      at += length;
    }
  }
  return printable;
}

}  // namespace engine
