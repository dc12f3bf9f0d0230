// A typical player's upgrades by level: one pick after every odd level,
// spread round the favoured order, never past a track's last level.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>

#include "tests/upgrades/UpgradesFixture.h"
#include "upgrades/Loadout.h"
#include "upgrades/TypicalLoadout.h"
#include "upgrades/UpgradeEnums.h"

namespace driftwing::testing {
namespace {

using Line = std::optional<U::EnumType>;
// The slot of the starter ship's own line in the array of picks; the common tracks use their index
// in LevelFields.
constexpr size_t kLine = U::kStarterOffer;

// The number of picks a slot can take. A carried line already starts at level 1, so one that ends
// at 7 has room for 6; without a line the slot holds none. A common track starts at 0 and has room
// up to its last value.
int32_t Room(size_t id, Line line) {
  if (id == kLine) return line ? LastEnumValue(*line) - 1 : 0;
  return LastEnumValue(U::LevelFields()[id].type);
}

TEST(TypicalLoadoutTest, OnePickAfterEveryOddLevelBeforeTheOneStarted) {
  struct Row {
    int level, picks;
  };
  // Picks are half the level, rounded down: 27 gives 13 and 99 gives 49. Levels below 1 give none,
  // never a negative count.
  for (const Row& row : {Row{-3, 0}, Row{0, 0}, Row{1, 0}, Row{2, 1}, Row{3, 1}, Row{4, 2},
                         Row{27, 13}, Row{99, 49}, Row{100, 50}}) {
    EXPECT_EQ(TypicalPickCount(row.level), row.picks) << "level " << row.level;
    for (Line line : {Line{}, Line{U::EnumType::StarterBomber}}) {
      const auto picks = TypicalPicks(row.level, line);
      // The sum must match with and without a line: the common tracks alone hold 55 picks, so the
      // 50 of level 100 still fit.
      EXPECT_EQ(std::accumulate(picks.begin(), picks.end(), 0), row.picks) << "level " << row.level;
    }
  }
}

TEST(TypicalLoadoutTest, EveryFavouredSlotIsADifferentTrackOrTheStartersLine) {
  std::set<size_t> ids;
  const auto fields = U::LevelFields();
  for (std::string_view name : kTypicalOrder) {
    if (name == kStarterLine) {
      ids.insert(kLine);
      continue;
    }
    // The search is limited to the common tracks, so the name of a starter track would fail the
    // assert.
    const auto common = fields.first(U::kCommonTracks);
    const auto field = std::find_if(common.begin(), common.end(),
                                    [&](const U::LevelField& f) { return f.name == name; });
    ASSERT_NE(field, common.end()) << name;
    ids.insert(static_cast<size_t>(field - common.begin()));
  }
  // The set drops repeated ids, so a track named twice leaves it too small.
  EXPECT_EQ(ids.size(), kTypicalOffers);
}

// Levels only rise with the level, stay within the tracks' last levels,
// and spread: no track is two picks ahead of one that still has room.
TEST(TypicalLoadoutTest, PicksRiseAndSpreadWithinTheTracksLastLevels) {
  for (Line line : {Line{}, Line{U::EnumType::StarterMiniRocket}}) {
    auto before = TypicalPicks(1, line);
    for (int level = 1; level <= 100; ++level) {
      const auto picks = TypicalPicks(level, line);
      for (size_t id = 0; id < kTypicalOffers; ++id) {
        EXPECT_GE(picks[id], before[id]) << "level " << level << " id " << id;
        EXPECT_LE(picks[id], Room(id, line)) << "level " << level << " id " << id;
        for (size_t other = 0; other < kTypicalOffers; ++other) {
          // A full track cannot keep up and is no measure for the others: hull stops at 2 while
          // shield goes on.
          if (picks[other] >= Room(other, line)) continue;
          EXPECT_LE(picks[id], picks[other] + 1) << "level " << level << " ids " << id << ", "
                                                 << other;
        }
      }
      before = picks;
    }
    // before now holds the picks of level 100. Raising all 13 slots to 4, or to their end if
    // lower, takes 44 picks; the six that still have room take one more each, which makes 50 and
    // leaves the line at 5.
    EXPECT_EQ(before[kLine], line ? 5 : 0) << "the line has its slot only on a ship with one";
  }
}

TEST(TypicalLoadoutTest, TheFirstPicksAreTheFavourites) {
  const auto picks = TypicalPicks(6, std::nullopt);  // three picks
  EXPECT_EQ(picks[5], 1) << "mainWeapon";
  EXPECT_EQ(picks[9], 1) << "mainWeaponDamage";
  EXPECT_EQ(picks[0], 1) << "shield";
  EXPECT_EQ(TypicalPicks(8, U::EnumType::StarterBomber)[kLine], 1) << "the fourth: the line";
  EXPECT_EQ(TypicalPicks(8, std::nullopt)[6], 1) << "without one: mainWeaponRate";
}

class TypicalApplyTest : public UpgradesTest {
 protected:
  TypicalApplyTest() : object(MakeEquippedShip()), up(UpgradesOf(object)) { Run(1); }
  engine::SceneObject& object;
  ShipUpgrades& up;
};

TEST_F(TypicalApplyTest, SetsTheCommonTracksAndTheCarriedLineForTheLevelStarted) {
  Loadout loadout;
  // An empty string from ParseLoadout means success; any other text would be shown by the failed
  // assert.
  ASSERT_EQ(ParseLoadout(std::string("Gunner"), {"all=typical"}, loadout), "");
  ApplyLoadout(loadout, up, 27);  // 13 picks: one round
  const auto fields = U::LevelFields();
  for (size_t k = 0; k < U::kCommonTracks; ++k) EXPECT_EQ(fields[k].get(up), 1) << fields[k].name;
  // The carried line begins at Basic1, so its one pick brings it to Gun2, while the common tracks
  // go from 0 to 1.
  EXPECT_EQ(up.starterBackSideGunner, U::StarterBackSideGunner::Gun2);
  EXPECT_EQ(up.starterBomber, U::StarterBomber::None);
  // At an earlier level the levels are set, not kept: three picks.
  ApplyLoadout(loadout, up, 6);
  EXPECT_EQ(up.mainWeapon, U::MainWeapon::Doubled);
  // Hull was raised by the first call and has no share in three picks, so it must fall back to
  // Basic.
  EXPECT_EQ(up.hull, U::Hull::Basic);
  EXPECT_EQ(up.starterBackSideGunner, U::StarterBackSideGunner::Basic1);
}

}  // namespace
}  // namespace driftwing::testing
