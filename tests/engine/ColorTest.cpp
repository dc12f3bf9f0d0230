/*
 * Checks that eight hex digits become a colour, two digits to a channel and each value divided by
 * 255, and that text it can't read throws std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Color.h"

using engine::Color;
using engine::HexRGBAToColor;

namespace {

TEST(HexRGBAToColorTest, ParsesPairsOfHexDigits) {
  struct Case {
    const char* text;
    Color color;
  } cases[] = {
      {"31EE00FF", {49 / 255.f, 238 / 255.f, 0, 1}},
      {"31ee00ff", {49 / 255.f, 238 / 255.f, 0, 1}},
      {" 1 E 0 F", {1 / 255.f, 14 / 255.f, 0, 15 / 255.f}},  // white space around a pair's digits
      {"FFFFFFFFzz tail", {1, 1, 1, 1}},                       // past the eighth: ignored
      {"00000080", {0, 0, 0, 128 / 255.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HexRGBAToColor(c.text), c.color);
  }
}

TEST(HexRGBAToColorTest, FailsNamingTheBadText) {
  // In turn: a digit short, empty, a letter past F, a sign, a pair of blanks, and a 0x prefix.
  for (const char* bad : {"31EE00F", "", "31EG00FF", "+1EE00FF", "31EE  FF", "0x1E00FF"}) {
    SCOPED_TRACE(bad);
    try {
      HexRGBAToColor(bad);
      // Reached only when nothing was thrown.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos);
    }
  }
}

}  // namespace
