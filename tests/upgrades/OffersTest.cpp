// The upgrade economy of the player's ship: the starter ships, the random
// offers between levels and what choosing one does.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

#include "flow/StaticData.h"
#include "tests/upgrades/UpgradesFixture.h"
#include "upgrades/UpgradeEnums.h"

namespace driftwing::testing {
namespace {

// A scene holds a StaticData, with the lives and the language, and one equipped ship whose first
// frame has already built its offers. Tests set level fields directly or go through
// SelectStarterShip and Upgrade, then read the ship, the offers and their descriptions. An offer
// is an integer key: 0 to 11 for the common tracks, 12 for the chosen starter ship's weapon line,
// -1 for the lives. A level written straight to its field reaches the ship only at the next
// refresh, which some tests ask for and others check has not happened.
class OffersTest : public UpgradesTest {
 protected:
  OffersTest()
      : data(scene.CreateObject("StaticData").AddComponent<StaticData>()),
        object(MakeEquippedShip()),
        up(UpgradesOf(object)) {
    Run(1);  // before the first frame: the refresh, then the offers
  }
  // The keys are left in the container's own order, so a comparison with Range also checks that
  // the offers run in ascending order.
  std::vector<int32_t> Keys() const {
    std::vector<int32_t> keys;
    for (const auto& [key, item] : up.Upgrades()) keys.push_back(key);
    return keys;
  }
  static std::vector<int32_t> Range(int32_t from, int32_t to) {
    std::vector<int32_t> ids;
    for (int32_t id = from; id <= to; ++id) ids.push_back(id);
    return ids;
  }
  // Every track but those of `keep` at its last level.
  void MaxAllBut(std::initializer_list<size_t> keep) {
    // A common track's position in LevelFields is also its offer key, so {0, 3} keeps shield and
    // turning. The starter lines are fields too and go to their last level with the rest.
    const auto fields = U::LevelFields();
    for (size_t k = 0; k < fields.size(); ++k)
      if (std::find(keep.begin(), keep.end(), k) == keep.end())
        fields[k].set(up, LastEnumValue(fields[k].type));
  }

  StaticData& data;
  engine::SceneObject& object;
  ShipUpgrades& up;
};

TEST_F(OffersTest, BeforeTheFirstFrameTheTwelveCommonTracksAreOffered) {
  EXPECT_EQ(Keys(), Range(0, 11));
  // Bound to the live fields, in key order.
  up.mainWeaponDamage = U::MainWeaponDamage::High30;
  // The offers were built before the field changed, yet the item reads 2, the row of 30 in
  // kMainGunDmg; a copied level would still read 0. Upgrade then writes 3, Super40, back to the
  // ship.
  const U::UpgradeItem& damage = up.Upgrades().at(9);
  EXPECT_EQ(damage.Type, U::EnumType::MainWeaponDamage);
  EXPECT_EQ(damage.GetValue(), 2);
  damage.Upgrade();
  EXPECT_EQ(up.mainWeaponDamage, U::MainWeaponDamage::Super40);
  EXPECT_EQ(up.Upgrades().at(0).Type, U::EnumType::Shield);
  EXPECT_EQ(up.Upgrades().at(11).Type, U::EnumType::ShieldRecharge);
}

TEST_F(OffersTest, AShipGivenLevelsByTheSceneStartsWithThem) {
  engine::SceneObject& other = MakeEquippedShip();
  // Set before this ship's first frame, unlike the fixture's ship, which has already started. Its
  // start must refresh from these levels and not clear them.
  UpgradesOf(other).shield = U::Shield::S400;
  UpgradesOf(other).mainWeapon = U::MainWeapon::Tripled;
  Run(1);
  EXPECT_FLOAT_EQ(ShipOf(other).shieldMax, 400);
  EXPECT_TRUE(UpgradesOf(other).mainWeaponFirePoint3->ActiveSelf());
  EXPECT_EQ(UpgradesOf(other).Upgrades().size(), 12u);
}

struct StarterCase {
  const char* name;
  U::StarterShip ship;
  size_t keys;
  // The expected level of each starter line: 1 is the first level of the chosen line, 0 is None.
  int miniRocket, bomber, gunner;
  int shieldMultiplier;
  // The text describes the next level, not the present one: a mini-rocket line at 1 offers the two
  // rockets of level 2. It is empty when key 12 is not offered.
  const char* offer12;  // GetDescription(12) in English
  friend void PrintTo(const StarterCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one OffersTest already has.
class StarterShipTest : public OffersTest, public ::testing::WithParamInterface<StarterCase> {};

TEST_P(StarterShipTest, GivesItsWeaponLineOrADoubledShield) {
  const StarterCase& c = GetParam();
  up.ResetUpgrades();  // a new game
  up.SelectStarterShip(c.ship);
  EXPECT_EQ(Keys(), Range(0, static_cast<int32_t>(c.keys) - 1));
  EXPECT_EQ(static_cast<int>(up.starterMiniRocket), c.miniRocket);
  EXPECT_EQ(static_cast<int>(up.starterBomber), c.bomber);
  EXPECT_EQ(static_cast<int>(up.starterBackSideGunner), c.gunner);
  EXPECT_EQ(ShipOf(object).shieldMultiplier, c.shieldMultiplier);
  EXPECT_EQ(up.GetDescription(12), c.offer12);
  // Not refreshed until the level is built.
  EXPECT_FLOAT_EQ(ShipOf(object).shieldMax, 100);
  up.RefreshShipData();
  EXPECT_FLOAT_EQ(ShipOf(object).shieldMax, 100.0f * static_cast<float>(c.shieldMultiplier));
}

INSTANTIATE_TEST_SUITE_P(Ships, StarterShipTest,
                         ::testing::Values(StarterCase{"MiniRocket", U::StarterShip::MiniRocket, 13,
                                                       1, 0, 0, 1, "Two Mini-Rockets"},
                                           StarterCase{"Bomber", U::StarterShip::Bomber, 13, 0, 1,
                                                       0, 1, "Bomber Double Damage"},
                                           StarterCase{"Gunner", U::StarterShip::Gunner, 13, 0, 0,
                                                       1, 1, "Back-Side Gunner Double Gun"},
                                           StarterCase{"SuperShield", U::StarterShip::SuperShield,
                                                       12, 0, 0, 0, 2, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(OffersTest, ASecondStarterShipInALaterGameLeavesNoTraceOfTheFirst) {
  up.SelectStarterShip(U::StarterShip::SuperShield);
  up.ResetUpgrades();
  // A reset keeps the shield multiplier, so choosing the next ship is what must bring
  // SuperShield's 2 back to 1.
  up.SelectStarterShip(U::StarterShip::MiniRocket);
  up.Upgrade(12);
  up.Upgrade(12);
  ASSERT_EQ(up.starterMiniRocket, U::StarterMiniRocket::BetterSpeed3);
  up.ResetUpgrades();
  up.SelectStarterShip(U::StarterShip::Bomber);
  EXPECT_EQ(up.starterMiniRocket, U::StarterMiniRocket::None);
  EXPECT_EQ(ShipOf(object).shieldMultiplier, 1);
  // Key 12 must now be bound to the bomber line. A binding left from the game before would raise
  // the mini-rockets from None instead.
  up.Upgrade(12);
  EXPECT_EQ(up.starterBomber, U::StarterBomber::Damage2);
  EXPECT_EQ(up.starterMiniRocket, U::StarterMiniRocket::None);
  EXPECT_TRUE(up.starterBomberFirePoint->ActiveSelf());
  EXPECT_FALSE(up.starterMiniRocketFirePoint->ActiveSelf());
}

TEST_F(OffersTest, TheOffersAreEveryTrackThatCanRiseAndTheLivesShuffled) {
  up.ResetUpgrades();
  up.SelectStarterShip(U::StarterShip::Bomber);
  // Twelve common tracks, the bomber line and the lives make fourteen.
  std::vector<int32_t> ids = up.GetUpgradesForChoise();
  ASSERT_EQ(ids.size(), 14u);
  std::vector<int32_t> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, Range(-1, 12));
  EXPECT_NE(ids, sorted) << "shuffled (one order in 14! would be sorted)";
  // On the scene's random source: the same seed, the same order.
  scene.Random().Seed(21);
  ids = up.GetUpgradesForChoise();
  scene.Random().Seed(21);
  EXPECT_EQ(up.GetUpgradesForChoise(), ids);
  // A track at its last level is no longer offered.
  up.mainWeapon = U::MainWeapon::Tripled;
  ids = up.GetUpgradesForChoise();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 5), 0);
  EXPECT_EQ(ids.size(), 13u);
}

TEST_F(OffersTest, EveryOrderOfTheOffersIsEquallyLikely) {
  MaxAllBut({0, 3});  // the lives, shield and turning left
  std::map<std::vector<int32_t>, int> seen;
  // An even shuffle keeps each count within 250 (over 4 deviations) of 4000;
  // drawing j over the whole list instead would be 440 off.
  constexpr int kDraws = 24000;
  // The uneven shuffle has 3 x 3 x 3 = 27 equally likely paths for six orders, so an order gets 4
  // or 5 of them: about 3556 or 4444 draws in place of 4000.
  for (int k = 0; k < kDraws; ++k) ++seen[up.GetUpgradesForChoise()];
  // An order that never came up has no entry in the map, so the loop below could not notice it.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, kDraws / 6, 250);
}

TEST_F(OffersTest, WithOneTrackLeftItAndTheLivesAreOfferedAndWithNoneTheLivesTwice) {
  MaxAllBut({4});  // the hull
  std::vector<int32_t> ids = up.GetUpgradesForChoise();
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int32_t>{-1, 4}));
  // With the hull at its last level too, no track can rise, and the lives fill both places.
  up.hull = U::Hull::HullPlusExtra;
  EXPECT_EQ(up.GetUpgradesForChoise(), (std::vector<int32_t>{-1, -1}));
  EXPECT_EQ(up.GetDescription(-1), "+2 Lives");
}

TEST_F(OffersTest, TheLivesOfferAddsTwoLivesAndChangesNoLevel) {
  up.shield = U::Shield::S200;
  up.Upgrade(-1);
  EXPECT_EQ(data.GetLives(), 7);
  EXPECT_EQ(up.shield, U::Shield::S200);
  // The field already says S200, so a refresh would have made this 200.
  EXPECT_FLOAT_EQ(ShipOf(object).shieldMax, 100) << "not refreshed";
}

TEST_F(OffersTest, AnUpgradeAtTheLastLevelKeepsItAndRefillsTheShield) {
  up.shield = U::Shield::S2000;
  up.RefreshShipData();
  ShipOf(object).TakeDmg(500, false);
  // No level can rise, but the refresh still runs, and that is what fills the damaged shield back
  // to 2000.
  up.Upgrade(0);
  EXPECT_EQ(up.shield, U::Shield::S2000);
  EXPECT_FLOAT_EQ(ShipOf(object).shield, 2000);
  EXPECT_EQ(up.GetDescription(0), "");
}

TEST_F(OffersTest, AnUpgradeRaisesOneLevelAndRefreshes) {
  up.Upgrade(5);
  EXPECT_EQ(up.mainWeapon, U::MainWeapon::Doubled);
  EXPECT_TRUE(up.mainWeaponFirePoint2->ActiveSelf());
  up.Upgrade(99);  // not an offer: nothing
  // Key 12 exists only after a starter ship with a weapon line has been chosen, which this test
  // never does.
  up.Upgrade(12);  // no starter line chosen: nothing
  EXPECT_EQ(up.mainWeapon, U::MainWeapon::Doubled);
  EXPECT_EQ(up.starterMiniRocket, U::StarterMiniRocket::None);
}

TEST_F(OffersTest, DescriptionsOfOffersInTheLanguageOfTheMoment) {
  up.mainWeaponDamage = U::MainWeaponDamage::High30;
  EXPECT_EQ(up.GetDescription(9), "Super GUN Damage");
  EXPECT_EQ(up.GetDescription(-1), "+2 Lives");
  EXPECT_EQ(up.GetDescription(42), "");
  data.ChangeLanguage();
  // The same key and level give the other language at once, so the text is looked up at each call
  // and not stored with the offer.
  EXPECT_EQ(up.GetDescription(9), "Супер урон пулемета");
  EXPECT_EQ(up.GetDescription(-1), "+2 Жизни");
}

TEST_F(OffersTest, TheShipsForChoiceAreAlwaysInTheSameOrder) {
  // Compared without sorting, since here the order itself is the rule, unlike the shuffled upgrade
  // offers.
  EXPECT_EQ(U::GetShipsForChoise(), (std::vector<int32_t>{3, 0, 1, 2}));
}

TEST_F(OffersTest, ResetPutsEveryLevelBackAndRefreshesButKeepsTheOffersAndMultiplier) {
  up.SelectStarterShip(U::StarterShip::SuperShield);
  MaxAllBut({});
  up.ResetUpgrades();
  for (const U::LevelField& field : U::LevelFields()) EXPECT_EQ(field.get(up), 0) << field.name;
  EXPECT_EQ(ShipOf(object).shieldMultiplier, 2);
  // The base 100 of shield level 0 times the multiplier 2 that was kept. A reset that also cleared
  // the multiplier would give 100.
  EXPECT_FLOAT_EQ(ShipOf(object).shieldMax, 200);
  EXPECT_EQ(Keys(), Range(0, 11));
}

}  // namespace
}  // namespace driftwing::testing
