// The checks of the program's option values: plain decimal numbers only,
// each complaint naming the option and what was given.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "app/CommandLine.h"

namespace {

constexpr uint64_t kMax64 = std::numeric_limits<uint64_t>::max();

struct NumberCase {
  const char* text;
  uint64_t min, max;
  uint64_t value;     // when it is accepted
  const char* error;  // "" when it is accepted
};

// Octal-looking and hex numbers were read as such, a negative seed wrapped
// around and a too-large one saturated.
constexpr NumberCase kNumbers[] = {
    {"600", 0, 1000, 600, ""},
    {"0600", 0, 1000, 600, ""},  // leading zeros mean nothing (not octal)
    {"0000000000000000000000000000007", 0, 10, 7, ""},
    {"0", 0, 10, 0, ""},
    {"18446744073709551615", 0, kMax64, kMax64, ""},
    {"0x10", 0, 1000, 0, "--n: '0x10' is not a whole number"},
    {"", 0, 1000, 0, "--n: '' is not a whole number"},
    {"abc", 0, 1000, 0, "--n: 'abc' is not a whole number"},
    {"+5", 0, 1000, 0, "--n: '+5' is not a whole number"},
    {" 5", 0, 1000, 0, "--n: ' 5' is not a whole number"},
    {"5 ", 0, 1000, 0, "--n: '5 ' is not a whole number"},
    {"1e3", 0, 1000, 0, "--n: '1e3' is not a whole number"},
    {"-", 0, 1000, 0, "--n: '-' is not a whole number"},
    {"--bot", 0, 1000, 0, "--n: '--bot' is not a whole number"},
    {"-1", 0, 1000, 0, "--n: '-1' is out of range (0 to 1000)"},
    {"1001", 0, 1000, 0, "--n: '1001' is out of range (0 to 1000)"},
    {"0", 1, 100, 0, "--n: '0' is out of range (1 to 100)"},
    {"18446744073709551616", 0, kMax64, 0,
     "--n: '18446744073709551616' is out of range (0 to 18446744073709551615)"},
    {"99999999999999999999999999", 0, kMax64, 0,
     "--n: '99999999999999999999999999' is out of range (0 to 18446744073709551615)"},
    // Control bytes reached the terminal; a long text, the whole of it.
    {"1\x1b[2J", 0, 1000, 0, "--n: '1\\x1b[2J' is not a whole number"},
    {"0123456789012345678901234567890123456789012345678901234567890123456789", 0, 1000, 0,
     "--n: '012345678901234567890123456789012345678901234567890123456789…' is out of range "
     "(0 to 1000)"},
};

TEST(CommandLineTest, WholeNumbersArePlainDecimalDigitsInRange) {
  for (const NumberCase& c : kNumbers) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    const app::WholeNumber n = app::ParseWholeNumber("--n", c.text, c.min, c.max);
    EXPECT_EQ(n.error, c.error);
    if (*c.error == '\0') {
      EXPECT_EQ(n.value, c.value);
    }
  }
}

struct SizeCase {
  const char* text;
  int width, height;
  const char* error;
};

constexpr const char* kNotASize = "is not a size: write it like 720x1280";
constexpr const char* kOutOfRange = "is out of range: each side from 16 to 8192 pixels";

constexpr SizeCase kSizes[] = {
    {"720x1280", 720, 1280, ""},
    {"016x8192", 16, 8192, ""},
    {"720by1280", 0, 0, kNotASize},
    {"720x", 0, 0, kNotASize},
    {"x1280", 0, 0, kNotASize},
    {"720x1280x3", 0, 0, kNotASize},
    {"-720x1280", 0, 0, kNotASize},
    {"0x10x0x10", 0, 0, kNotASize},
    // It used to say "must look like 720x1280" of a size that did.
    {"100000x100000", 0, 0, kOutOfRange},
    {"15x100", 0, 0, kOutOfRange},
    {"100x8193", 0, 0, kOutOfRange},
    {"100x99999999999999999999999", 0, 0, kOutOfRange},
};

TEST(CommandLineTest, PictureSizesAreTwoSidesInRange) {
  for (const SizeCase& c : kSizes) {
    SCOPED_TRACE(c.text);
    const app::PictureSize size = app::ParsePictureSize("--size", c.text, 16, 8192);
    if (*c.error == '\0') {
      EXPECT_EQ(size.error, "");
      EXPECT_EQ(size.width, c.width);
      EXPECT_EQ(size.height, c.height);
    } else {
      EXPECT_EQ(size.error, std::string("--size: '") + c.text + "' " + c.error);
    }
  }
}

// `--screenshot --headless` wrote a file named "--headless".
TEST(CommandLineTest, AnOptionIsNotAFileName) {
  EXPECT_EQ(app::CheckFileName("--screenshot", "shot.png"), "");
  EXPECT_EQ(app::CheckFileName("--screenshot", "./--headless"), "");
  EXPECT_EQ(app::CheckFileName("--screenshot", "--headless"),
            "--screenshot: '--headless' looks like an option, not a file name (write "
            "./--headless for a file of that name)");
  EXPECT_NE(app::CheckFileName("--screenshot", "-").find("looks like an option"),
            std::string::npos);
  EXPECT_EQ(app::CheckFileName("--screenshot", ""), "--screenshot needs a file name");
}

}  // namespace
