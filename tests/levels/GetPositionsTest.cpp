// Where a level's enemies are placed: the whole layout for both flags, the
// random pair of a count of three, and the counts no level asks for.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "levels/EnemiesFactory.h"

namespace driftwing {
namespace {

using Points = std::vector<glm::vec2>;

// Checks EnemiesFactory::GetPositions against a table of points written out by hand, where order
// counts: the point at each index must match the one at the same index. The generator passed in
// matters for a count of three, so the table fixes only the first point there and a separate test
// draws repeatedly to cover the random pair. Counts outside the table's range must throw.
struct LayoutCase {
  int count;
  Points withCentral;     // for a count of 3, only the first element
  Points withoutCentral;  // empty: the same as with a central position
};

// Odd counts leave the second list empty, since the flag changes nothing for them; even counts
// spell out both layouts.
const std::vector<LayoutCase>& Layouts() {
  static const std::vector<LayoutCase> cases{
      {1, {{0, 2.1}}, {}},
      {2, {{0, 2.1}, {0, 1.5}}, {{-1, 2.1}, {1, 2.1}}},
      {3, {{0, 2.1}}, {}},
      {4,
       {{0, 2.1}, {0, 1.5}, {-1, 2.1}, {1, 2.1}},
       {{-1, 2.1}, {1, 2.1}, {-0.5, 1.5}, {0.5, 1.5}}},
      {5, {{0, 2.1}, {-1, 2.1}, {1, 2.1}, {-0.5, 1.5}, {0.5, 1.5}}, {}},
      {6,
       {{0, 2.1}, {0, 1.5}, {-0.5, 2.1}, {0.5, 2.1}, {-1, 1.5}, {1, 1.5}},
       {{-1, 2.1}, {1, 2.1}, {-0.5, 2.1}, {0.5, 2.1}, {-1, 1.5}, {1, 1.5}}},
      {7, {{0, 2.1}, {-1, 2.1}, {1, 2.1}, {-0.5, 2.1}, {0.5, 2.1}, {-0.5, 1.5}, {0.5, 1.5}}, {}},
      {8,
       {{0, 2.1}, {0, 1.5}, {-0.5, 2.1}, {0.5, 2.1}, {-1, 1.5}, {1, 1.5}, {-0.5, 1.5}, {0.5, 1.5}},
       {{-1, 2.1},
        {1, 2.1},
        {-0.5, 2.1},
        {0.5, 2.1},
        {-1, 1.5},
        {1, 1.5},
        {-0.5, 1.5},
        {0.5, 1.5}}},
      {9,
       {{0, 2.1},
        {-1, 2.1},
        {1, 2.1},
        {-0.5, 2.1},
        {0.5, 2.1},
        {-0.5, 1.5},
        {0.5, 1.5},
        {-1, 1.5},
        {1, 1.5}},
       {}},
  };
  return cases;
}

// Runs over the expected points only, so a shorter table entry checks just the start of the
// layout. The actual list must be at least as long, or the indexing runs past its end.
void ExpectPoints(const Points& actual, const Points& expected, size_t from = 0) {
  for (size_t k = from; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(actual[k].x, expected[k].x);
    EXPECT_FLOAT_EQ(actual[k].y, expected[k].y);
  }
}

TEST(GetPositionsTest, EveryCountForBothFlags) {
  engine::Random random;
  for (const LayoutCase& c : Layouts()) {
    SCOPED_TRACE("count " + std::to_string(c.count));
    const Points with = EnemiesFactory::GetPositions(c.count, true, random);
    const Points without = EnemiesFactory::GetPositions(c.count, false, random);
    // These size checks must stop the test, because ExpectPoints indexes without checking.
    ASSERT_EQ(with.size(), static_cast<size_t>(c.count));
    ASSERT_EQ(without.size(), static_cast<size_t>(c.count));
    ExpectPoints(with, c.withCentral);
    ExpectPoints(without, c.withoutCentral.empty() ? c.withCentral : c.withoutCentral);
  }
}

TEST(GetPositionsTest, ACountOfThreeDrawsOneOfFourPairsAfterTheFarMiddle) {
  // Each entry is the left point of a pair, the one returned at index 1.
  const std::set<std::pair<float, float>> pairs{
      {-0.5f, 1.5f}, {-1, 2.1f}, {-1, 1.5f}, {-0.5f, 2.1f}};
  std::set<std::pair<float, float>> seen;
  engine::Random random;
  // A fixed seed makes the 200 draws repeatable, so whether all four pairs turn up does not vary
  // from run to run.
  random.Seed(5);
  for (int k = 0; k < 200; ++k) {
    const Points p = EnemiesFactory::GetPositions(3, k % 2 == 0, random);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_FLOAT_EQ(p[0].x, 0);
    EXPECT_FLOAT_EQ(p[0].y, 2.1f);
    // The pair is mirrored about the middle column, on one row.
    EXPECT_FLOAT_EQ(p[2].x, -p[1].x);
    EXPECT_FLOAT_EQ(p[2].y, p[1].y);
    // The set compares floats exactly, unlike the tolerant checks above.
    EXPECT_TRUE(pairs.count({p[1].x, p[1].y})) << p[1].x << ", " << p[1].y;
    seen.insert({p[1].x, p[1].y});
  }
  EXPECT_EQ(seen, pairs);
  // The flag plays no part: the same draw gives the same three.
  random.Seed(9);
  const Points with = EnemiesFactory::GetPositions(3, true, random);
  // Seeding again puts the generator back to the same draw, so only the flag differs between the
  // two calls.
  random.Seed(9);
  ExpectPoints(EnemiesFactory::GetPositions(3, false, random), with);
}

TEST(GetPositionsTest, ACountOutsideOneToNineFails) {
  engine::Random random;
  // Both neighbours of the valid range, and a negative count.
  for (int count : {0, 10, -1}) {
    SCOPED_TRACE(count);
    try {
      EnemiesFactory::GetPositions(count, true, random);
      // Reached only when nothing was thrown. It records the failure and lets the loop go on to
      // the remaining counts.
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "Can not GetPositions");
    }
  }
}

}  // namespace
}  // namespace driftwing
