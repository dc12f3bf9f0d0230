// The level catalogue: its 100 lists as the game lays them out, and the
// cursor that walks them.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "levels/LevelsData.h"

namespace driftwing {
namespace {

using E = LevelsData::EnemyType;

// Checks the catalogue as data: list sizes, where bases stand, when each ship kind first appears
// and the order within a list. The tests number levels from 1 as the player sees them, and the
// helpers here turn those numbers into list indexes and kinds into integers. Only the last test
// touches the cursor, which is shared static state counted from 0.
constexpr int Value(E type) { return static_cast<int>(type); }
// Level 1 is index 0. `at` throws on a number outside 1 to 100 instead of reading past the end.
const LevelsData::LevelInfo& Level(int shown) { return LevelsData::Levels.at(shown - 1); }

TEST(LevelsDataTest, HundredLevelsWithTheirCounts) {
  // Twenty-five levels to a row, so the second row starts at level 26 with 6. The counts stay
  // within 1 to 9, the range `EnemiesFactory::GetPositions` accepts.
  constexpr std::array<size_t, 100> kCounts{
      1, 2, 3, 1, 2, 4, 5, 3, 4, 4, 5, 5, 6, 7, 5, 1, 2, 3, 6, 5, 1, 2, 3, 4, 5,
      6, 7, 9, 6, 5, 1, 2, 3, 5, 7, 8, 7, 8, 9, 7, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4,
      1, 2, 3, 5, 7, 6, 1, 2, 3, 4, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 8, 8, 8, 8, 9,
      1, 2, 5, 7, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 6, 7, 1, 3, 6, 6, 7,
  };
  // Asserted first, because the loop below reads all hundred.
  ASSERT_EQ(LevelsData::Levels.size(), 100u);
  for (int shown = 1; shown <= 100; ++shown)
    EXPECT_EQ(Level(shown).enemies.size(), kCounts[shown - 1]) << "level " << shown;
  EXPECT_EQ(Level(1).enemies[0], E::BronzeDriverOnBronzeShip);
  EXPECT_EQ(Level(100).enemies[0], E::FortifiedChampionBase);
}

TEST(LevelsDataTest, ABaseStandsFirstOnEveryTenthLevelAndNowhereElse) {
  // In order of appearance, plain and fortified in turn, which is not the order of the enum
  // values. Level 70 gives index 70 / 10 - 1 = 6, DiamondBase.
  constexpr std::array<E, 10> kBases{
      E::BronzeBase,   E::FortifiedBronzeBase,  E::SilverBase,  E::FortifiedSilverBase,
      E::GoldBase,     E::FortifiedGoldBase,    E::DiamondBase, E::FortifiedDiamondBase,
      E::ChampionBase, E::FortifiedChampionBase};
  for (int shown = 1; shown <= 100; ++shown) {
    SCOPED_TRACE(shown);
    const auto& enemies = Level(shown).enemies;
    for (size_t k = 1; k < enemies.size(); ++k) EXPECT_FALSE(LevelsData::IsBase(enemies[k]));
    if (shown % 10 == 0) {
      EXPECT_EQ(enemies[0], kBases[static_cast<size_t>(shown / 10 - 1)]);
    } else {
      EXPECT_FALSE(LevelsData::IsBase(enemies[0]));
    }
  }
}

TEST(LevelsDataTest, EachShipKindEntersAloneInAscendingOrder) {
  // Indexed by kind value: kind 2 first appears on level 16.
  constexpr std::array<int, 16> kFirstLevel{1,  4,  16, 21, 31, 41, 47, 51,
                                            57, 61, 66, 76, 81, 86, 91, 96};
  // 0 means not seen yet, which is unambiguous because levels count from 1.
  std::array<int, 16> first{};
  for (int shown = 1; shown <= 100; ++shown)
    for (E kind : Level(shown).enemies)
      if (!LevelsData::IsBase(kind) && first[Value(kind)] == 0) first[Value(kind)] = shown;
  EXPECT_EQ(first, kFirstLevel);
  for (int shown : kFirstLevel) EXPECT_EQ(Level(shown).enemies.size(), 1u) << shown;
}

// Level 72 is the one list with a ship kind before one of higher value.
TEST(LevelsDataTest, LevelSeventyTwoKeepsItsOrderAndOthersDescend) {
  const std::vector<E> level72(Level(72).enemies.begin(), Level(72).enemies.end());
  EXPECT_EQ(level72,
            (std::vector<E>{E::DiamondDriverOnDiamondShip, E::DiamondDriverOnDiamondShip,
                            E::DiamondDriverOnDiamondShip, E::DiamondDriverOnDiamondShip,
                            E::DiamondDriverOnGoldShip, E::DiamondDriverOnGoldShip,
                            E::DiamondDriverOnGoldShipPlus, E::DiamondDriverOnGoldShipPlus}));
  for (int shown = 1; shown <= 100; ++shown) {
    if (shown == 72) continue;
    const auto& enemies = Level(shown).enemies;
    for (size_t k = 1; k < enemies.size(); ++k) {
      if (LevelsData::IsBase(enemies[k - 1])) continue;
      // Equal neighbours pass, as a list may repeat a kind.
      EXPECT_GE(Value(enemies[k - 1]), Value(enemies[k])) << "level " << shown;
    }
  }
}

TEST(LevelsDataTest, ValuesAndNamesAreFixed) {
  // Other tests use these numbers directly, and `IsBase` has to split ships from bases exactly at
  // 16.
  EXPECT_EQ(Value(E::BronzeBase), 16);
  EXPECT_EQ(LevelsData::minBossValue, 16);
  EXPECT_FALSE(LevelsData::IsBase(E::ChampionDriverOnChampionShipPlus));
  EXPECT_TRUE(LevelsData::IsBase(E::FortifiedChampionBase));
  EXPECT_EQ(Value(E::FortifiedChampionBase), 25);
  EXPECT_EQ(LevelsData::Name(E::SilverDriverOnBronzeShipPlus), "SilverDriverOnBronzeShipPlus");
  EXPECT_EQ(LevelsData::Name(E::FortifiedGoldBase), "FortifiedGoldBase");
  // A value outside the enum gets an empty name, on either side of the range.
  EXPECT_EQ(LevelsData::Name(static_cast<E>(26)), "");
  EXPECT_EQ(LevelsData::Name(static_cast<E>(-1)), "");
}

TEST(LevelsDataTest, TheCursorWrapsAfterTheLastLevelAndDropsToTheFirst) {
  // The cursor outlives a single test, so it is reset before anything is counted.
  LevelsData::DropLevel();
  EXPECT_EQ(LevelsData::GetLevel(), 0);
  for (int k = 0; k < 98; ++k) LevelsData::LevelUp();
  EXPECT_EQ(LevelsData::GetLevel(), 98);
  LevelsData::LevelUp();
  EXPECT_EQ(LevelsData::GetLevel(), 99);
  // From 99, the index of level 100, one more step goes back to 0.
  LevelsData::LevelUp();
  EXPECT_EQ(LevelsData::GetLevel(), 0);
  // Moves well away from 0, so that the drop is seen to return to the first level in one call
  // rather than step back by one.
  for (int k = 0; k < 41; ++k) LevelsData::LevelUp();
  LevelsData::DropLevel();
  EXPECT_EQ(LevelsData::GetLevel(), 0);
}

}  // namespace
}  // namespace driftwing
