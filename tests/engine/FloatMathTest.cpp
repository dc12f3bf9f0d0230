// The engine's own float functions against the C library: within two ulp
// over dense sweeps of every range (large arguments included), and the
// same answers for zeros, infinities and NaN.

#include "engine/FloatMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fm = engine::fmath;

int64_t Ordered(float f) {
  int32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits < 0 ? int64_t{INT32_MIN} - bits : bits;
}

// Ulps between two results; NaN matches only NaN.
int64_t UlpsApart(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
  return std::abs(Ordered(a) - Ordered(b));
}

float FromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Every `step`-th float from `first` to `last` (bit patterns), both signs.
std::vector<float> Sweep(float first, float last, uint32_t step) {
  uint32_t a, b;
  std::memcpy(&a, &first, sizeof a);
  std::memcpy(&b, &last, sizeof b);
  std::vector<float> values;
  for (uint64_t bits = a; bits <= b; bits += step) {
    values.push_back(FromBits(static_cast<uint32_t>(bits)));
    values.push_back(-FromBits(static_cast<uint32_t>(bits)));
  }
  return values;
}

struct Worst {
  int64_t ulps = 0;
  float at = 0.0f;
};

Worst Compare(const std::vector<float>& args, const std::function<float(float)>& ours,
              float (*theirs)(float)) {
  Worst worst;
  for (float x : args) {
    const int64_t d = UlpsApart(ours(x), theirs(x));
    if (d > worst.ulps) worst = {d, x};
  }
  return worst;
}

float SinOfPair(float x) {
  float s, c;
  fm::SinCos(x, s, c);
  return s;
}
float CosOfPair(float x) {
  float s, c;
  fm::SinCos(x, s, c);
  return c;
}

TEST(FloatMathTest, SineAndCosineAreWithinTwoUlpsEverywhere) {
  // Dense near the angles the game turns through, sparser out to the
  // largest floats, where the reduction needs 2/π's bits.
  std::vector<float> args = Sweep(0.0f, 64.0f, 1999);
  const std::vector<float> far = Sweep(64.0f, std::numeric_limits<float>::max(), 2003);
  args.insert(args.end(), far.begin(), far.end());
  struct Row {
    const char* name;
    std::function<float(float)> ours;
    float (*theirs)(float);
  } rows[] = {{"Sin", fm::Sin, std::sin},
              {"Cos", fm::Cos, std::cos},
              {"SinCos's sine", SinOfPair, std::sin},
              {"SinCos's cosine", CosOfPair, std::cos}};
  for (const Row& row : rows) {
    const Worst worst = Compare(args, row.ours, row.theirs);
    EXPECT_LE(worst.ulps, 2) << row.name << " at " << worst.at;
  }
}

TEST(FloatMathTest, ArcSineAndArcCosineAreWithinTwoUlpsOnTheirDomain) {
  const std::vector<float> args = Sweep(0.0f, 1.0f, 2003);
  EXPECT_LE(Compare(args, fm::Asin, std::asin).ulps, 2);
  EXPECT_LE(Compare(args, fm::Acos, std::acos).ulps, 2);
}

TEST(FloatMathTest, ArcTangentOfTwoIsWithinTwoUlpsInEveryQuadrant) {
  std::vector<float> sides = Sweep(1e-30f, 1e30f, 1u << 21);
  const std::vector<float> near = Sweep(0.01f, 100.0f, 1u << 16);
  sides.insert(sides.end(), near.begin(), near.end());
  Worst worst;
  for (size_t i = 0; i < sides.size(); ++i)
    for (size_t j = 0; j < sides.size(); j += 3) {
      const float y = sides[i], x = sides[j];
      const int64_t d = UlpsApart(fm::Atan2(y, x), std::atan2(y, x));
      if (d > worst.ulps) worst = {d, y};
    }
  EXPECT_LE(worst.ulps, 2) << "at y = " << worst.at;
}

// Where the answer is a zero (of either sign), an infinity or NaN it is the
// C library's exactly; anywhere else within an ulp of it (C libraries round
// π/2 and π either way: glibc to nearest, musl not always).
int64_t AllowedUlps(float theirs) { return theirs == 0.0f || !std::isfinite(theirs) ? 0 : 1; }

TEST(FloatMathTest, ZerosInfinitiesAndNanAsTheCLibraryHasThem) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float specials[] = {0.0f, -0.0f, inf, -inf, nan, 1.0f, -1.0f, 1e-45f, -1e-45f};
  const auto check = [](float ours, float theirs) {
    EXPECT_LE(UlpsApart(ours, theirs), AllowedUlps(theirs)) << ours << " against " << theirs;
  };
  for (float x : specials) {
    SCOPED_TRACE(x);
    check(fm::Sin(x), std::sin(x));
    check(fm::Cos(x), std::cos(x));
    check(fm::Asin(x), std::asin(x));
    check(fm::Acos(x), std::acos(x));
    for (float y : specials) {
      SCOPED_TRACE(y);
      check(fm::Atan2(y, x), std::atan2(y, x));
    }
  }
  EXPECT_TRUE(std::isnan(fm::Asin(1.5f)));
  EXPECT_TRUE(std::isnan(fm::Acos(-1.0001f)));
  // The right angles themselves, correctly rounded.
  EXPECT_EQ(fm::Acos(0.0f), 0x1.921fb6p+0f);
  EXPECT_EQ(fm::Acos(-1.0f), 0x1.921fb6p+1f);
  EXPECT_EQ(fm::Atan2(1.0f, 0.0f), 0x1.921fb6p+0f);
}

}  // namespace
