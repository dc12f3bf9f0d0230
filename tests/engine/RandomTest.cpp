/*
 * Checks engine::Random from fixed seeds, so that a failure repeats: the ends of its integer and
 * float ranges, and the replay of a sequence after reseeding.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Random.h"

using engine::Random;

namespace {

TEST(RandomTest, IntegerRangeNeverReturnsItsMaxButReachesEveryOtherValue) {
  Random random;
  random.Seed(7);
  std::set<int> seen;
  for (int k = 0; k < 2000; ++k) {
    int v = random.Range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  // An empty range is the exception: it returns its min, here equal to its max.
  EXPECT_EQ(random.Range(3, 3), 3);
  EXPECT_EQ(random.Range(-2, -1), -2);
}

TEST(RandomTest, FloatRangeStaysInsideItsClosedRange) {
  Random random;
  random.Seed(9);
  for (int k = 0; k < 2000; ++k) {
    float v = random.Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
  }
  EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, SameSeedGivesSameSequence) {
  Random random;
  auto draw = [&] {
    std::vector<float> out;
    // Odd k draws an integer, even k a float, so the replay covers both overloads interleaved;
    // integers below 100 convert to float exactly.
    for (int k = 0; k < 50; ++k)
      out.push_back(k % 2 ? random.Range(0, 100) : random.Range(0.f, 1.f));
    return out;
  };
  random.Seed(42);
  auto first = draw();
  random.Seed(43);
  auto other = draw();
  random.Seed(42);
  EXPECT_EQ(draw(), first);
  EXPECT_NE(other, first);
}

}  // namespace
