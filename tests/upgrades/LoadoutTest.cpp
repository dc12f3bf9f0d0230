// The debug loadout of the command line: parsed by name or number, applied
// to the player's ship at its start and at every restart; bad names named.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "controls/PlayerInput.h"
#include "tests/upgrades/UpgradesFixture.h"
#include "upgrades/DebugLoadout.h"
#include "upgrades/Loadout.h"
#include "upgrades/UpgradeEnums.h"

namespace driftwing::testing {
namespace {

// Command-line strings become a Loadout through Parse, which expects an empty complaint. Two tests
// apply the result straight to a ship's ShipUpgrades and read the levels back. Two more put it on
// a ship as a DebugLoadout and let the first frame and PlayerInput's Restart apply it. The
// parameterized suite calls ParseLoadout itself, since there a complaint is the expected outcome,
// and needs no ship.
Loadout Parse(std::optional<std::string> ship, const std::vector<std::string>& upgrades) {
  Loadout loadout;
  const std::string complaint = ParseLoadout(ship, upgrades, loadout);
  EXPECT_EQ(complaint, "");
  return loadout;
}

class LoadoutTest : public UpgradesTest {
 protected:
  LoadoutTest() : object(MakeEquippedShip()), up(UpgradesOf(object)) { Run(1); }
  engine::SceneObject& object;
  ShipUpgrades& up;
};

// Two settings name the shield: 3 is the row of 400 in kShieldBase, then S800 overwrites it, so
// settings applied in the reverse order would end at S400.
TEST_F(LoadoutTest, AShipAndLevelsByNameOrNumberInTheOrderGiven) {
  ApplyLoadout(Parse("Gunner", {"mainWeapon=Tripled", "shield=3", "leftWeapon=max", "shield=S800",
                                "starterBackSideGunner=Gun3"}),
               up);
  EXPECT_EQ(up.Upgrades().size(), 13u) << "chosen as a starter ship";
  EXPECT_EQ(up.mainWeapon, U::MainWeapon::Tripled);
  EXPECT_EQ(up.shield, U::Shield::S800) << "the later setting wins";
  EXPECT_EQ(up.leftWeapon, U::LeftWeapon::RocketX16);
  EXPECT_EQ(up.starterBackSideGunner, U::StarterBackSideGunner::Gun3);
  EXPECT_EQ(up.engineSpeed, U::EngineSpeed::Basic);
}

// `all=max` raises mainWeapon too, and the setting after it puts that one track back to Basic; the
// other way round it would end at Tripled.
TEST_F(LoadoutTest, AllAtMaxRaisesTheCommonTracksAndTheChosenStartersLine) {
  ApplyLoadout(Parse("Bomber", {"all=max", "mainWeapon=Basic"}), up);
  const auto fields = U::LevelFields();
  // The first twelve fields are the common tracks; the starter lines are checked by name below,
  // because only the chosen one may rise.
  for (size_t k = 0; k < 12; ++k) {
    if (fields[k].name == "mainWeapon") continue;
    EXPECT_EQ(fields[k].get(up), LastEnumValue(fields[k].type)) << fields[k].name;
  }
  EXPECT_EQ(up.mainWeapon, U::MainWeapon::Basic);
  EXPECT_EQ(up.starterBomber, U::StarterBomber::DamageX8_7);
  EXPECT_EQ(up.starterMiniRocket, U::StarterMiniRocket::None);
  EXPECT_EQ(up.starterBackSideGunner, U::StarterBackSideGunner::None);
  // With SuperShield, no starter line rises.
  up.ResetUpgrades();
  ApplyLoadout(Parse("SuperShield", {"all=max"}), up);
  EXPECT_EQ(up.starterBomber, U::StarterBomber::None);
  EXPECT_EQ(ShipOf(object).shieldMultiplier, 2);
}

TEST_F(LoadoutTest, HeldOnThePlayersShipAtItsStartAndAtEveryRestart) {
  engine::SceneObject& player = MakeEquippedShip();
  player.AddComponent<PlayerInput>();
  player.AddComponent<DebugLoadout>().loadout = Parse("MiniRocket", {"all=max"});
  ShipUpgrades& upgrades = UpgradesOf(player);
  Run(1);
  EXPECT_EQ(upgrades.starterMiniRocket, U::StarterMiniRocket::ThreeRockets7);
  EXPECT_FLOAT_EQ(ShipOf(player).shieldMax, 2000) << "and the ship refreshed";
  EXPECT_EQ(upgrades.Upgrades().size(), 13u) << "the starter's offer kept";
  upgrades.ResetUpgrades();  // a new game
  // The reset has cleared the mini-rocket line, so DebugLoadout no longer finds the ship carrying
  // its starter and chooses it again before raising the levels.
  player.GetComponent<PlayerInput>()->Restart();
  EXPECT_EQ(upgrades.mainWeapon, U::MainWeapon::Tripled);
  EXPECT_TRUE(upgrades.mainWeaponFirePoint3->ActiveSelf());
  // engineSpeed at 3 and control at 2 give (3 + 1) x (2 + 1) - 1 = 11, the last of the fixture's
  // twelve engine objects.
  EXPECT_EQ(ShownEngines(upgrades), std::vector<size_t>{11});
}

TEST_F(LoadoutTest, TypicalFollowsTheLevelBeingStartedAtEveryRestart) {
  engine::SceneObject& player = MakeEquippedShip();
  player.AddComponent<PlayerInput>();
  auto& debug = player.AddComponent<DebugLoadout>();
  debug.loadout = Parse("MiniRocket", {"all=typical"});
  int level = 1;
  // Captured by reference, so the new value given to `level` below is seen at the next application
  // without touching the DebugLoadout.
  debug.levelNow = [&level] { return level; };
  ShipUpgrades& upgrades = UpgradesOf(player);
  Run(1);
  EXPECT_EQ(upgrades.mainWeapon, U::MainWeapon::Basic) << "no pick before level 2";
  EXPECT_EQ(upgrades.starterMiniRocket, U::StarterMiniRocket::Basic1);
  level = 2;
  // No reset comes before this restart: the starter line is still raised, so the ship is not
  // chosen again and only the levels are applied.
  player.GetComponent<PlayerInput>()->Restart();
  EXPECT_EQ(upgrades.mainWeapon, U::MainWeapon::Doubled);
  EXPECT_TRUE(upgrades.mainWeaponFirePoint2->ActiveSelf()) << "and the ship refreshed";
}

struct BadCase {
  const char* name;
  std::optional<std::string> ship;
  std::vector<std::string> upgrades;
  const char* named;  // what the message must name
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class BadLoadoutTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLoadoutTest, IsRefusedNamingWhatIsWrong) {
  const BadCase& c = GetParam();
  Loadout loadout;
  const std::string complaint = ParseLoadout(c.ship, c.upgrades, loadout);
  // Only a fragment is sought, so the rest of the wording may change. No case leaves `named`
  // empty, so an input accepted with an empty complaint fails here too.
  EXPECT_NE(complaint.find(c.named), std::string::npos) << complaint;
}

// Values are judged against the track's own enumeration: Tripled belongs to mainWeapon but not to
// hull, and mainWeapon's three levels are 0 to 2, so 3 is the first number refused.
INSTANTIATE_TEST_SUITE_P(
    Names, BadLoadoutTest,
    ::testing::Values(
        BadCase{"UnknownShip", "Gunr", {}, "unknown ship \"Gunr\""},
        BadCase{"EmptyShip", "", {}, "unknown ship \"\""},
        BadCase{"ShipNamesAreCaseSensitive", "gunner", {}, "unknown ship \"gunner\""},
        BadCase{"UnknownTrack", std::nullopt, {"shield=1", "warp=3"}, "track \"warp\""},
        BadCase{"EnumerationNameIsNoTrack", std::nullopt, {"MainWeapon=1"}, "\"MainWeapon\""},
        BadCase{"UnknownValueName", std::nullopt, {"mainWeapon=Quad"}, "value \"Quad\""},
        BadCase{"AnotherTracksValueName", std::nullopt, {"hull=Tripled"}, "value \"Tripled\""},
        BadCase{"NumberPastTheLastLevel", std::nullopt, {"mainWeapon=3"}, "value \"3\""},
        BadCase{"NegativeNumber", std::nullopt, {"shield=-1"}, "value \"-1\""},
        BadCase{"NumberWithTrailingText", std::nullopt, {"shield=2x"}, "value \"2x\""},
        BadCase{"EmptyValue", std::nullopt, {"shield="}, "value \"\""},
        BadCase{"AllTakesOnlyMaxOrTypical",
                std::nullopt,
                {"all=3"},
                "\"3\" for all in --upgrade all=3 (max or typical)"},
        BadCase{"TypicalIsForAllOnly", std::nullopt, {"shield=typical"}, "value \"typical\""},
        BadCase{"NoEquals", std::nullopt, {"mainWeapon"}, "TRACK=VALUE, not \"mainWeapon\""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace driftwing::testing
