// The enemy factory: which template each kind copies, the pilot's level and
// the preset each ship kind gets, and what a preset leaves alone.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/Random.h"
#include "levels/EnemiesFactory.h"
#include "tests/levels/LevelsFixture.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing::testing {
namespace {

using E = LevelsData::EnemyType;
using Level = EnemyAI::Level;
using U = ShipUpgrades;

// Builds a factory whose templates carry known, recognisable values, so each test can tell what a
// copied ship inherited from what the factory wrote. The ship template deliberately disagrees with
// itself: its shield level is S400 while its `shieldMax` is 100, which makes a refresh visible.
// Tests create enemies by raw number through `Make` (0 to 15 are ships, 16 to 25 bases), then read
// the result's components or count the container's children. No test runs a frame, so what they
// see is the state the factory itself leaves.
class EnemiesFactoryTest : public LevelsTest {
 protected:
  // The base fixture is constructed first, so its container is already in the scene when it is
  // looked up here.
  EnemiesFactoryTest() {
    enemies = scene.Find(kEnemiesContainerName);  // the fixture's
    factory = &scene.CreateObject("Factory").AddComponent<EnemiesFactory>();
    factory->BronzeDriverBronzeShip = engine::Template("EnemyShip", [](engine::SceneObject& root) {
      root.AddComponent<engine::Rigidbody2D>(1.0f);
      auto& ship = root.AddComponent<Ship>();
      ship.shield = ship.shieldMax = 100;
      root.AddComponent<ShipMovement>();
      auto& upgrades = root.AddComponent<ShipUpgrades>();
      // The template's own levels, which kind 0 keeps.
      upgrades.shield = U::Shield::S400;
      // These differ from what the presets give. Kind 3, for example, must come out with Maneur,
      // which proves that its preset overwrote SuperManeur.
      upgrades.control = U::Control::SuperManeur;
      upgrades.starterMiniRocket = U::StarterMiniRocket::Damage4;
      upgrades.starterBomber = U::StarterBomber::Damage2;
      upgrades.starterBackSideGunner = U::StarterBackSideGunner::Gun3;
      root.AddComponent<EnemyAI>();
    });
    // Each base template is an empty object with its own name, so the name alone tells which field
    // the factory copied.
    for (auto [field, name] : kBaseFields)
      factory->*field = engine::Template(name, [](engine::SceneObject&) {});
  }

  // Takes a plain int so that tests can loop over kinds and pass values that no enumerator has;
  // for those the result is null. The point {3, 3} is off the origin on purpose: a ship still
  // found at 0 shows that the factory did not move it there.
  engine::SceneObject* Make(int value) {
    return factory->InstantiateEnemy(static_cast<E>(value), {3, 3});
  }
  // Dereferences without a check, so it is only for ship kinds; the base templates here have no
  // upgrades.
  static const ShipUpgrades& UpgradesOf(engine::SceneObject& o) {
    return *o.GetComponent<ShipUpgrades>();
  }
  // Pairs pointers to members with names, so one loop can fill all ten fields. The names match
  // those of `LevelsData::Name`, which the base test relies on.
  static constexpr std::pair<engine::Template EnemiesFactory::*, const char*> kBaseFields[] = {
      {&EnemiesFactory::BronzeBase, "BronzeBase"},
      {&EnemiesFactory::FortifiedBronzeBase, "FortifiedBronzeBase"},
      {&EnemiesFactory::SilverBase, "SilverBase"},
      {&EnemiesFactory::FortifiedSilverBase, "FortifiedSilverBase"},
      {&EnemiesFactory::GoldBase, "GoldBase"},
      {&EnemiesFactory::FortifiedGoldBase, "FortifiedGoldBase"},
      {&EnemiesFactory::DiamondBase, "DiamondBase"},
      {&EnemiesFactory::FortifiedDiamondBase, "FortifiedDiamondBase"},
      {&EnemiesFactory::ChampionBase, "ChampionBase"},
      {&EnemiesFactory::FortifiedChampionBase, "FortifiedChampionBase"},
  };

  engine::SceneObject* enemies = nullptr;
  EnemiesFactory* factory = nullptr;
};

TEST_F(EnemiesFactoryTest, EveryShipKindIsTheShipTemplateUnderTheContainerWithItsPilotsLevel) {
  // Indexed by kind value: 0 and 1 are Bronze, 2 to 4 Silver, 5 to 7 Gold, 8 to 11 Diamond and 12
  // to 15 Champion.
  constexpr std::array<Level, 16> kPilots{
      Level::Bronze,   Level::Bronze,   Level::Silver,   Level::Silver,
      Level::Silver,   Level::Gold,     Level::Gold,     Level::Gold,
      Level::Diamond,  Level::Diamond,  Level::Diamond,  Level::Diamond,
      Level::Champion, Level::Champion, Level::Champion, Level::Champion};
  for (int value = 0; value < 16; ++value) {
    SCOPED_TRACE(value);
    engine::SceneObject* ship = Make(value);
    // Stops the test on null, since the lines below dereference the ship.
    ASSERT_TRUE(ship);
    EXPECT_EQ(ship->Name(), "EnemyShip");
    EXPECT_EQ(ship->Parent(), enemies);
    EXPECT_EQ(ship->GetTransform().Position(), glm::vec3(0.0f)) << "the caller places it";
    EXPECT_NEAR(ship->GetTransform().EulerAngles().z, 180, 1e-3) << "nose down";
    EXPECT_EQ(PilotOf(*ship).level, kPilots[static_cast<size_t>(value)]);
  }
  // One child for each call: no kind leaves an extra object in the container.
  EXPECT_EQ(enemies->ChildCount(), 16u);
}

TEST_F(EnemiesFactoryTest, KindZeroKeepsTheTemplatesLevelsUnrefreshed) {
  engine::SceneObject& ship = *Make(0);
  EXPECT_EQ(UpgradesOf(ship).shield, U::Shield::S400);
  EXPECT_EQ(UpgradesOf(ship).control, U::Control::SuperManeur);
  // The level says S400, yet the maximum is still the template's 100. A refresh would have
  // recalculated it, as it does for kind 15, where S1200 gives 1200.
  EXPECT_FLOAT_EQ(ShipOf(ship).shieldMax, 100) << "no refresh until the ship's own start";
}

TEST_F(EnemiesFactoryTest, ChampionPlusGetsItsPresetAndTheShipIsRefreshed) {
  engine::SceneObject& ship = *Make(15);
  const ShipUpgrades& u = UpgradesOf(ship);
  // All twelve common levels are spelled out, so a preset that forgets one and leaves the
  // template's value fails here.
  EXPECT_EQ(u.GetValues(), (U::CommonLevels{.shield = U::Shield::S1200,
                                            .engineSpeed = U::EngineSpeed::Fast,
                                            .engineAcceleration = U::EngineAcceleration::Super,
                                            .control = U::Control::SuperManeur,
                                            .hull = U::Hull::HullPlusExtra,
                                            .mainWeapon = U::MainWeapon::Tripled,
                                            .mainWeaponRate = U::MainWeaponRate::Better,
                                            .leftWeapon = U::LeftWeapon::RocketQuadraDamage,
                                            .rightWeapon = U::RightWeapon::None,
                                            .mainWeaponDamage = U::MainWeaponDamage::Ultra65,
                                            .evasionMastery = U::EvasionMastery::Level5,
                                            .shieldRecharge = U::ShieldRecharge::TimeToRecharge3}));
  // These values live on the ship, not in the upgrades. They can only follow the new levels if the
  // factory applied them after setting the preset: 100 becomes 1200.
  EXPECT_FLOAT_EQ(ShipOf(ship).shieldMax, 1200);
  EXPECT_EQ(ShipOf(ship).evasion, 25);
  EXPECT_TRUE(ShipOf(ship).isHullPlusExtra);
  // The starter weapon lines keep the template's levels.
  EXPECT_EQ(u.starterMiniRocket, U::StarterMiniRocket::Damage4);
  EXPECT_EQ(u.starterBomber, U::StarterBomber::Damage2);
  EXPECT_EQ(u.starterBackSideGunner, U::StarterBackSideGunner::Gun3);
}

TEST_F(EnemiesFactoryTest, SilverOnSilverIsSilverOnBronzePlus) {
  engine::SceneObject& silverShip = *Make(3);
  engine::SceneObject& bronzePlus = *Make(2);
  // Levels not named here take their defaults. The shield therefore has to drop from the
  // template's S400, which shows that a preset also lowers levels.
  EXPECT_EQ(UpgradesOf(silverShip).GetValues(),
            (U::CommonLevels{.engineAcceleration = U::EngineAcceleration::Average,
                             .control = U::Control::Maneur}))
      << "every other level at 0";
  EXPECT_EQ(UpgradesOf(silverShip).GetValues(), UpgradesOf(bronzePlus).GetValues());
  EXPECT_EQ(PilotOf(silverShip).level, PilotOf(bronzePlus).level);
  // Matches the lowest shield level, not the S400 that the template carried.
  EXPECT_FLOAT_EQ(ShipOf(silverShip).shieldMax, 100);
  EXPECT_FLOAT_EQ(MovementOf(silverShip).rotationSpeed, 330);
  EXPECT_FLOAT_EQ(MovementOf(bronzePlus).rotationSpeed, 330);
}

TEST_F(EnemiesFactoryTest, EveryPresetLeavesTheStarterLinesAndNoneGivesALaser) {
  // Starts at 1 because kind 0 has no preset and keeps the template's levels.
  for (int value = 1; value < 16; ++value) {
    SCOPED_TRACE(value);
    const ShipUpgrades& u = UpgradesOf(*Make(value));
    EXPECT_EQ(u.starterMiniRocket, U::StarterMiniRocket::Damage4);
    EXPECT_EQ(u.starterBomber, U::StarterBomber::Damage2);
    EXPECT_EQ(u.starterBackSideGunner, U::StarterBackSideGunner::Gun3);
    EXPECT_EQ(u.rightWeapon, U::RightWeapon::None);
  }
}

TEST_F(EnemiesFactoryTest, BaseKindsAreTheirOwnTemplatesAndNothingElse) {
  struct Case {
    int value;
    const char* name;
  };
  // Literal names at both ends of the plain run (16 to 20) and the fortified run (21 to 25). They
  // pin the numbering independently of `LevelsData::Name`, which the loop below uses as its
  // expected value.
  for (const Case& c : {Case{16, "BronzeBase"}, Case{20, "ChampionBase"},
                        Case{21, "FortifiedBronzeBase"}, Case{25, "FortifiedChampionBase"}}) {
    SCOPED_TRACE(c.value);
    engine::SceneObject* base = Make(c.value);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->Name(), c.name);
    EXPECT_EQ(base->Parent(), enemies);
  }
  // Covers all ten bases. The values put every plain base before the fortified ones, while
  // `kBaseFields` alternates them, so a factory that mixed up the two orders would fail here.
  for (int value = 16; value < 26; ++value) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Make(value)->Name(), LevelsData::Name(static_cast<E>(value)));
  }
}

TEST_F(EnemiesFactoryTest, AKindOutsideTheTableMakesNothing) {
  // 26 is the first value past the last base and -1 the first below the ships.
  for (int value : {26, -1, 1000}) EXPECT_EQ(Make(value), nullptr) << value;
  // A null result is not enough: no half-made object may stay in the container either.
  EXPECT_EQ(enemies->ChildCount(), 0u);
}

}  // namespace
}  // namespace driftwing::testing
