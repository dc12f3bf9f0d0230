#include <gtest/gtest.h>

#include <string>

#include "engine/PrintableText.h"

using engine::Printable;

namespace {

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(PrintableTextTest, ControlBytesAndBrokenUtf8AreEscaped) {
  using namespace std::string_literals;
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"NoSuchButton", "NoSuchButton"},
      {"x\x1b]0;pwned\x07\x1b[2J", "x\\x1b]0;pwned\\x07\\x1b[2J"},  // a title, then a clear screen
      {"a\0b"s, "a\\x00b"},
      {"tab\there\n", "tab\\x09here\\x0a"},
      {"del\x7f", "del\\x7f"},
      {"\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J"},                          // the C1 control CSI, which some terminals obey
      {"Привет, ü €", "Привет, ü €"},            // two, three bytes a character: kept
      {"\xf0\x9f\x9a\x80", "\xf0\x9f\x9a\x80"},  // four bytes
      {"\xff\xfe", "\\xff\\xfe"},
      {"cut\xd0", "cut\\xd0"},              // a character cut short
      {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"", ""},
      // Regression: the bidirectional controls reached the terminal, which
      // may show the text after them reordered.
      {"a\u202Etxt.exe", "a\\xe2\\x80\\xaetxt.exe"},  // the right-to-left override
      {"\u202A\u202B\u202C\u202D", "\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad"},
      {"\u2066\u2067\u2068\u2069", "\\xe2\\x81\\xa6\\xe2\\x81\\xa7\\xe2\\x81\\xa8\\xe2\\x81\\xa9"},
      {"\u200E\u200F\u061C", "\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xd8\\x9c"},
      {"\u2065\u206A\u2029\u202F\u200D",
       "\u2065\u206A\u2029\u202F\u200D"},  // their neighbours: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(Printable(c.text), c.shown);
  }
}

TEST(PrintableTextTest, ALongWordIsCutAfterItsFirstCharacters) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      {Repeated("a", 60), Repeated("a", 60)},
      {Repeated("a", 61), Repeated("a", 60) + "…"},
      {Repeated("a", 10 << 20), Repeated("a", 60) + "…"},
      {Repeated("я", 61), Repeated("я", 60) + "…"},         // never inside a character
      {Repeated("\x1b", 61), Repeated("\\x1b", 60) + "…"},  // an escape is one character
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown);
}

}  // namespace
