// The ship set up from its upgrade levels: shield, recharge, evasion, speeds,
// hull, the main guns' arrangement, reload and damage, the rocket launcher,
// the starter weapons, the laser and the engine object shown.

#include <gtest/gtest.h>

#include <ostream>

#include "tests/upgrades/UpgradesFixture.h"

namespace driftwing::testing {
namespace {

// Checks that a refresh of ShipUpgrades writes the ship, its movement, its weapons and the engine
// shown from the upgrade levels. Tests set levels on an equipped ship, call RefreshShipData, or
// SetValues, which refreshes by itself, and read the results back from the components and objects.
// Scramble puts wrong values in place beforehand, so that a value the refresh forgets to write
// shows up as a failure. ExpectShip compares a whole set of ShipValues at once, while the later
// tests go through single weapons, the engine table and levels outside their tracks.
class RefreshShipDataTest : public UpgradesTest {
 protected:
  RefreshShipDataTest() : object(MakeEquippedShip()), up(UpgradesOf(object)), ship(ShipOf(object)) {
    Run(1);  // the upgrades start: the first refresh
  }

  // Every value a refresh writes set to something no level gives, and every
  // switched object flipped, so that a refresh must write them all.
  void Scramble() {
    // The current value and the maximum are both spoiled, because a refresh writes them as a pair
    // and a check of one could miss the other.
    ship.shield = ship.shieldMax = 7;
    ship.shieldChargeRate = ship.shieldChargeDelay = ship.shieldChargeDelayMax = 7;
    ship.evasion = 77;
    ship.isHullPlus = ship.isHullPlusExtra = true;
    ShipMovement& movement = MovementOf(object);
    movement.accelerationSpeed = movement.maxSpeed = movement.rotationSpeed = 7;
    for (ShipFire* gun : MainGuns(up)) gun->timeToFire = gun->timeToFireMax = 7, gun->dmg = 7;
    // These objects are flipped, not set, so the result depends on the state before the call.
    // After a refresh at the zero levels the first main fire point goes off and the second and
    // third go on, while the launcher and the starter weapons come on. A second call in a row
    // would flip them back to the expected state and hide a missing write.
    for (const auto* point :
         {&up.mainWeaponFirePoint1, &up.mainWeaponFirePoint2, &up.mainWeaponFirePoint3,
          &up.rocketWeaponFirePoint1, &up.starterMiniRocketFirePoint, &up.starterBomberFirePoint,
          &up.starterBackSideGunnerFirePoint}) {
      (*point)->SetActive(!(*point)->ActiveSelf());
    }
    // The laser is held as a component, so its object is reached through Object(). It is switched
    // on outright, the opposite of what level None gives.
    up.laserWeaponFirePoint1->Object().SetActive(true);
    // With every engine on, a refresh has to switch off all but one; ShownEngines lists all twelve
    // until it does.
    for (auto& engine : up.Engines) engine->SetActive(true);
  }

  // object has to be declared before up and ship: members are initialised in the order of their
  // declaration, and the other two are looked up on it.
  engine::SceneObject& object;
  ShipUpgrades& up;
  Ship& ship;
};

// What a refresh gives the ship's hull, movement, main guns and engines.
struct ShipValues {
  // shield stands for both the current shield and its maximum, and shieldChargeDelay for both the
  // delay and its maximum, since a refresh leaves each pair equal.
  float shield, shieldChargeRate, shieldChargeDelay;
  int evasion;
  float accelerationSpeed, maxSpeed, rotationSpeed;
  bool isHullPlus, isHullPlusExtra;
  size_t arrangement;  // the main fire point shown, 0 to 2
  // One reload and one damage serve for all six main guns, those of the hidden arrangements
  // included.
  float gunReload;
  int gunDmg;
  size_t engine;
};

// Takes the components from the object that owns the upgrades, so it needs no fixture. That object
// must carry both a Ship and a ShipMovement, because the results are dereferenced at once.
void ExpectShip(const ShipUpgrades& up, const ShipValues& v) {
  const Ship& ship = *up.Object().GetComponent<Ship>();
  EXPECT_FLOAT_EQ(ship.shield, v.shield);
  EXPECT_FLOAT_EQ(ship.shieldMax, v.shield);
  EXPECT_FLOAT_EQ(ship.shieldChargeRate, v.shieldChargeRate);
  EXPECT_FLOAT_EQ(ship.shieldChargeDelayMax, v.shieldChargeDelay);
  EXPECT_FLOAT_EQ(ship.shieldChargeDelay, v.shieldChargeDelay);
  EXPECT_EQ(ship.evasion, v.evasion);
  const ShipMovement& movement = *up.Object().GetComponent<ShipMovement>();
  EXPECT_FLOAT_EQ(movement.accelerationSpeed, v.accelerationSpeed);
  EXPECT_FLOAT_EQ(movement.maxSpeed, v.maxSpeed);
  EXPECT_FLOAT_EQ(movement.rotationSpeed, v.rotationSpeed);
  EXPECT_EQ(ship.isHullPlus, v.isHullPlus);
  EXPECT_EQ(ship.isHullPlusExtra, v.isHullPlusExtra);
  // Exactly one of the three fire points may be on: arrangement 1 expects off, on, off.
  EXPECT_EQ(up.mainWeaponFirePoint1->ActiveSelf(), v.arrangement == 0);
  EXPECT_EQ(up.mainWeaponFirePoint2->ActiveSelf(), v.arrangement == 1);
  EXPECT_EQ(up.mainWeaponFirePoint3->ActiveSelf(), v.arrangement == 2);
  // The count is asserted first, for with an empty list the loop below would check nothing and
  // pass. A failed ASSERT leaves only this helper; the test that called it goes on.
  ASSERT_EQ(UpgradesTest::MainGuns(up).size(), 6u);
  for (const ShipFire* gun : UpgradesTest::MainGuns(up)) {
    EXPECT_FLOAT_EQ(gun->timeToFire, v.gunReload);
    EXPECT_FLOAT_EQ(gun->timeToFireMax, v.gunReload);
    EXPECT_EQ(gun->dmg, v.gunDmg);
  }
  // Comparing the whole list also catches a second engine left on: {0, 3} is not {0}.
  EXPECT_EQ(UpgradesTest::ShownEngines(up), std::vector<size_t>{v.engine});
}

TEST_F(RefreshShipDataTest, TheAllZeroShip) {
  // The fixture has already refreshed once at these levels, so without Scramble the expected
  // values would be there before the call and the test would prove nothing.
  Scramble();
  up.RefreshShipData();
  ExpectShip(up, {.shield = 100,
                  .shieldChargeRate = 0.5f,
                  .shieldChargeDelay = 2,
                  .evasion = 0,
                  .accelerationSpeed = 1.6f,
                  .maxSpeed = 3.2f,
                  .rotationSpeed = 315,
                  .isHullPlus = false,
                  .isHullPlusExtra = false,
                  .arrangement = 0,
                  .gunReload = 0.22f,
                  .gunDmg = 20,
                  .engine = 0});
  EXPECT_FALSE(up.rocketWeaponFirePoint1->ActiveSelf());
  // The launcher has its reload even at level None, where its object is off.
  EXPECT_FLOAT_EQ(GunOn(up.rocketWeaponFirePoint1).timeToFireMax, 1.3f);
  EXPECT_FALSE(up.laserWeaponFirePoint1->Object().ActiveSelf());
  EXPECT_FALSE(up.starterMiniRocketFirePoint->ActiveSelf());
  EXPECT_FALSE(up.starterBomberFirePoint->ActiveSelf());
  EXPECT_FALSE(up.starterBackSideGunnerFirePoint->ActiveSelf());
}

TEST_F(RefreshShipDataTest, EveryTrackAtItsLastLevel) {
  // The multiplier scales the shield that the level gives: 2000 * 2 makes the 4000 expected below.
  ship.shieldMultiplier = 2;  // the SuperShield starter ship
  Scramble();
  // SetValues refreshes the ship by itself, so no call of RefreshShipData follows.
  up.SetValues({.shield = U::Shield::S2000,
                .engineSpeed = U::EngineSpeed::Super,
                .engineAcceleration = U::EngineAcceleration::Ultra,
                .control = U::Control::SuperManeur,
                .hull = U::Hull::HullPlusExtra,
                .mainWeapon = U::MainWeapon::Tripled,
                .mainWeaponRate = U::MainWeaponRate::Super,
                .leftWeapon = U::LeftWeapon::RocketX16,
                .rightWeapon = U::RightWeapon::LaserQuadraDamage,
                .mainWeaponDamage = U::MainWeaponDamage::Ultra100,
                .evasionMastery = U::EvasionMastery::Level10,
                .shieldRecharge = U::ShieldRecharge::ImprovedRechargeRate6});
  // Evasion is five per level, so Level10 gives 50. The last hull level sets both hull flags, not
  // just the second, and the fastest speed with the best turning shows engine 11, the last of the
  // twelve.
  ExpectShip(up, {.shield = 4000,
                  .shieldChargeRate = 4,
                  .shieldChargeDelay = 1,
                  .evasion = 50,
                  .accelerationSpeed = 4.0f,
                  .maxSpeed = 4.3f,
                  .rotationSpeed = 365,
                  .isHullPlus = true,
                  .isHullPlusExtra = true,
                  .arrangement = 2,
                  .gunReload = 0.16f,
                  .gunDmg = 100,
                  .engine = 11});
  EXPECT_TRUE(up.rocketWeaponFirePoint1->ActiveSelf());
  EXPECT_EQ(GunOn(up.rocketWeaponFirePoint1).dmg, 1600);
  const Laser& laser = *up.laserWeaponFirePoint1;
  EXPECT_TRUE(laser.Object().ActiveSelf());
  // As with the guns, each timer is set equal to its maximum, so a refresh drops whatever
  // countdown was running.
  EXPECT_FLOAT_EQ(laser.timeToFire, 1.25f);
  EXPECT_FLOAT_EQ(laser.timeToFireMax, 1.25f);
  EXPECT_FLOAT_EQ(laser.timeToErase, 1);
  EXPECT_FLOAT_EQ(laser.timeToEraseMax, 1);
  EXPECT_EQ(laser.dmg, 4);
}

TEST_F(RefreshShipDataTest, ARefreshIsRepeatableAndRefillsADamagedShield) {
  up.shield = U::Shield::S400;
  up.RefreshShipData();
  ship.TakeDmg(150, false);
  // 400 less 150 leaves 250. The assert makes sure that there is a loss to refill before the next
  // refreshes are judged.
  ASSERT_FLOAT_EQ(ship.shield, 250);
  up.RefreshShipData();
  // The second refresh in a row must change nothing: values are set from the levels and not added
  // to those present, so the shield ends at 400 and no higher.
  up.RefreshShipData();
  EXPECT_FLOAT_EQ(ship.shield, 400);
  EXPECT_FLOAT_EQ(ship.shieldMax, 400);
  EXPECT_EQ(ShownEngines(up), std::vector<size_t>{0});
  EXPECT_TRUE(up.mainWeaponFirePoint1->ActiveSelf());
}

TEST_F(RefreshShipDataTest, DoubledAtTheBestRateSetsTheGunsOfAllThreeArrangements) {
  up.mainWeapon = U::MainWeapon::Doubled;
  up.mainWeaponRate = U::MainWeaponRate::Super;
  up.RefreshShipData();
  // All six guns take the reload, even those whose fire points stay hidden, so none keeps the
  // reload of an earlier level.
  for (ShipFire* gun : MainGuns(up)) EXPECT_FLOAT_EQ(gun->timeToFireMax, 0.16f);
  EXPECT_FALSE(up.mainWeaponFirePoint1->ActiveSelf());
  EXPECT_TRUE(up.mainWeaponFirePoint2->ActiveSelf());
  EXPECT_FALSE(up.mainWeaponFirePoint3->ActiveSelf());
  // Only the double's two guns fire.
  Run(12);
  size_t shots = 0;
  // Only children with a Bullet component count as shots. A gun firing from one of the hidden
  // arrangements would push the total above two.
  for (size_t k = 0; k < bullets->ChildCount(); ++k)
    shots += bullets->Child(k).GetComponent<Bullet>() ? 1 : 0;
  EXPECT_EQ(shots, 2u);
}

TEST_F(RefreshShipDataTest, AHiddenShipGetsItsGunsSetAllTheSame) {
  // With the whole ship off, a gun lookup that skips inactive objects would find nothing and leave
  // the old damage in place.
  object.SetActive(false);
  up.mainWeaponDamage = U::MainWeaponDamage::Ultra65;
  up.RefreshShipData();
  for (ShipFire* gun : MainGuns(up)) EXPECT_EQ(gun->dmg, 65);
}

TEST_F(RefreshShipDataTest, RocketsBackToNoneSwitchOffTheLauncherAndKeepItsDamage) {
  up.leftWeapon = U::LeftWeapon::RocketQuadraDamage;
  up.RefreshShipData();
  EXPECT_TRUE(up.rocketWeaponFirePoint1->ActiveSelf());
  EXPECT_EQ(GunOn(up.rocketWeaponFirePoint1).dmg, 400);
  // A countdown almost run out, put in by hand: finding 1.3 afterwards proves that the refresh
  // resets the timer even at level None, although it leaves the damage of 400 alone.
  GunOn(up.rocketWeaponFirePoint1).timeToFire = 0.1f;
  up.leftWeapon = U::LeftWeapon::None;
  up.RefreshShipData();
  EXPECT_FALSE(up.rocketWeaponFirePoint1->ActiveSelf());
  EXPECT_EQ(GunOn(up.rocketWeaponFirePoint1).dmg, 400);
  EXPECT_FLOAT_EQ(GunOn(up.rocketWeaponFirePoint1).timeToFire, 1.3f);
}

TEST_F(RefreshShipDataTest, LaserBackToNoneSwitchesItOffAndKeepsItsValues) {
  // This level gives an erase time of 1 and a reload of 1.25. Going back to None only switches the
  // object off, so both must still be there at the end.
  up.rightWeapon = U::RightWeapon::LaserLongerAction;
  up.RefreshShipData();
  up.rightWeapon = U::RightWeapon::None;
  up.RefreshShipData();
  EXPECT_FALSE(up.laserWeaponFirePoint1->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(up.laserWeaponFirePoint1->timeToEraseMax, 1);
  EXPECT_FLOAT_EQ(up.laserWeaponFirePoint1->timeToFireMax, 1.25f);
}

// The bomb line, level by level; each row starts from the opposite flag and
// other values, so that clearing is seen as well as setting.
struct BombRow {
  // The bomb expected after one refresh at this level; reload is compared with both the timer and
  // its maximum.
  U::StarterBomber level;
  bool active;
  float reload;
  int dmg;
  float size;
  bool canNotDmgPlayer;
};

TEST_F(RefreshShipDataTest, TheBombLineWalkedLevelByLevel) {
  // Each row holds absolute values, not steps from the row above: the reload goes from 1.6 to 1.5
  // and back to 1.6. Damage is the base of 75 times 2, 4 and 8, which gives 150, 300 and 600. None
  // differs from Basic1 only in the object being off.
  constexpr BombRow kRows[] = {
      {U::StarterBomber::None, false, 2, 75, 2, false},
      {U::StarterBomber::Basic1, true, 2, 75, 2, false},
      {U::StarterBomber::Damage2, true, 2, 150, 2, false},
      {U::StarterBomber::BetterRate3, true, 1.6f, 150, 2, false},
      {U::StarterBomber::DoubleSize4, true, 1.5f, 150, 3, false},
      {U::StarterBomber::YouCannotBeDamaged5, true, 1.6f, 150, 3, true},
      {U::StarterBomber::DamageX4_6, true, 1.6f, 300, 3, true},
      {U::StarterBomber::DamageX8_7, true, 1.6f, 600, 3, true},
  };
  // The reference is kept through all the rows, so a refresh has to change this component in place
  // and not replace it.
  ShipFire& bomb = GunOn(up.starterBomberFirePoint);
  for (const BombRow& row : kRows) {
    // Adds the level to each failure message, since every row runs the same checks.
    SCOPED_TRACE(static_cast<int>(row.level));
    bomb.canNotDmgPlayer = !row.canNotDmgPlayer;
    // No level of this line gives other values for these two, yet each refresh must put them back,
    // to 0 and 1.
    bomb.bulletForce = 9;
    bomb.bulletsFireCount = 9;
    up.starterBomber = row.level;
    up.RefreshShipData();
    EXPECT_EQ(up.starterBomberFirePoint->ActiveSelf(), row.active);
    EXPECT_FLOAT_EQ(bomb.timeToFire, row.reload);
    EXPECT_FLOAT_EQ(bomb.timeToFireMax, row.reload);
    EXPECT_EQ(bomb.dmg, row.dmg);
    EXPECT_FLOAT_EQ(bomb.bulletSize, row.size);
    EXPECT_EQ(bomb.canNotDmgPlayer, row.canNotDmgPlayer);
    EXPECT_FLOAT_EQ(bomb.bulletForce, 0);
    EXPECT_EQ(bomb.bulletsFireCount, 1u);
  }
  // A new game as a bomber starts without the protection.
  up.starterBomber = U::StarterBomber::Basic1;
  up.RefreshShipData();
  EXPECT_FALSE(bomb.canNotDmgPlayer);
}

TEST_F(RefreshShipDataTest, TheStarterGunsAtTheirQuirkyLevels) {
  // Both lines are raised at once, since each starter weapon has its own level and one refresh
  // handles them all.
  up.starterBackSideGunner = U::StarterBackSideGunner::Distance6;
  up.starterMiniRocket = U::StarterMiniRocket::ThreeRockets7;
  up.RefreshShipData();
  ShipFire& rear = GunOn(up.starterBackSideGunnerFirePoint);
  EXPECT_EQ(rear.bulletsFireCount, 6u);
  EXPECT_FLOAT_EQ(rear.bulletLifeTime, 0.4f);
  // Nine bullets with the base life, not the longer one of the level before.
  up.starterBackSideGunner = U::StarterBackSideGunner::Gun9_7;
  up.RefreshShipData();
  EXPECT_EQ(rear.bulletsFireCount, 9u);
  EXPECT_FLOAT_EQ(rear.bulletLifeTime, 0.2f);
  EXPECT_FLOAT_EQ(rear.bulletForce, 3);
  EXPECT_EQ(rear.dmg, 5);
  EXPECT_FLOAT_EQ(rear.bulletSize, 0.8f);
  EXPECT_FLOAT_EQ(rear.timeToFireMax, 0.8f);
  ShipFire& mini = GunOn(up.starterMiniRocketFirePoint);
  EXPECT_TRUE(up.starterMiniRocketFirePoint->ActiveSelf());
  // The mini rocket has been through two refreshes at the same level by now, so these values also
  // show that nothing adds up: three rockets stay three.
  EXPECT_EQ(mini.bulletsFireCount, 3u);
  EXPECT_FLOAT_EQ(mini.bulletForce, 3.1f);
  EXPECT_EQ(mini.dmg, 90);
  EXPECT_FLOAT_EQ(mini.timeToFireMax, 2);
}

// The engine object by speed (rows) and turning (columns).
TEST_F(RefreshShipDataTest, TheEngineShownByTopSpeedAndTurning) {
  // Each index equals (speed + 1) * (turning + 1) - 1, so speed 2 with turning 1 gives 3 * 2 - 1 =
  // 5. Different pairs can share an engine, as speed 1 with turning 2 also gives 5, and engines 4,
  // 6, 9 and 10 are shown by no pair.
  constexpr size_t kIndex[4][3] = {{0, 1, 2}, {1, 3, 5}, {2, 5, 8}, {3, 7, 11}};
  for (int speed = 0; speed < 4; ++speed) {
    for (int turning = 0; turning < 3; ++turning) {
      SCOPED_TRACE(::testing::Message() << "speed " << speed << ", turning " << turning);
      // The casts rely on both enumerations running from zero without gaps, with four speeds and
      // three turnings.
      up.engineSpeed = static_cast<U::EngineSpeed>(speed);
      up.control = static_cast<U::Control>(turning);
      up.engineAcceleration = U::EngineAcceleration::Ultra;  // plays no part
      up.RefreshShipData();
      EXPECT_EQ(ShownEngines(up), std::vector<size_t>{kIndex[speed][turning]});
    }
  }
}

TEST_F(UpgradesTest, AShipWithFewerEnginesShowsItsLast) {
  // Four engines in place of the usual twelve. The base fixture is used because
  // RefreshShipDataTest would build a full ship of its own first.
  ShipUpgrades& up = UpgradesOf(MakeEquippedShip(4));
  Run(1);
  up.engineSpeed = U::EngineSpeed::Average;
  up.control = U::Control::Maneur;
  up.RefreshShipData();
  // Average and Maneur are both 1, so the index is 2 * 2 - 1 = 3, which this ship just has.
  EXPECT_EQ(ShownEngines(up), std::vector<size_t>{3});
  up.engineSpeed = U::EngineSpeed::Super;
  up.control = U::Control::SuperManeur;
  up.RefreshShipData();
  // The table gives 11 here, past the end of four engines, so the index is held at the last one,
  // 3.
  EXPECT_EQ(ShownEngines(up), std::vector<size_t>{3});
}

TEST_F(UpgradesTest, AShipWithoutStarterWeaponsSkipsTheirSteps) {
  // The second argument leaves the starter weapons out, so their fire points are empty.
  engine::SceneObject& object = MakeEquippedShip(12, false);
  ShipUpgrades& up = UpgradesOf(object);
  Run(1);
  // A level for a weapon the ship does not have: the refresh must pass over its empty fire point
  // and still carry out the other steps, as the shield of 800 shows.
  up.starterBomber = U::StarterBomber::DamageX8_7;
  up.shield = U::Shield::S800;
  up.RefreshShipData();
  EXPECT_FLOAT_EQ(ShipOf(object).shieldMax, 800);
  EXPECT_FALSE(up.starterBomberFirePoint);
}

TEST_F(RefreshShipDataTest, LevelsOutsideTheirTracks) {
  // Brings the objects to the state of the zero levels, so that the result of the flips in
  // Scramble is known.
  up.RefreshShipData();
  Scramble();
  // 40 lies past the end of every track, the starter lines included. The steps differ in what they
  // do then: some write base values, others leave what Scramble put there.
  for (const U::LevelField& field : U::LevelFields()) field.set(up, 40);
  up.RefreshShipData();
  EXPECT_FLOAT_EQ(ship.shieldMax, 100) << "any other level gives the base of 100";
  EXPECT_FLOAT_EQ(ship.shieldChargeRate, 7) << "left as it was";
  // Evasion is computed and not looked up, so 40 * 5 gives 200 with no upper limit applied.
  EXPECT_EQ(ship.evasion, 200) << "the product, for any level";
  EXPECT_FLOAT_EQ(MovementOf(object).maxSpeed, 3.2f) << "the first values of the step";
  EXPECT_FLOAT_EQ(MovementOf(object).rotationSpeed, 315);
  EXPECT_TRUE(ship.isHullPlus) << "left as it was";
  EXPECT_FALSE(up.mainWeaponFirePoint1->ActiveSelf()) << "the arrangement left as it was";
  EXPECT_TRUE(up.mainWeaponFirePoint2->ActiveSelf());
  for (ShipFire* gun : MainGuns(up)) EXPECT_EQ(gun->dmg, 7);
  // No engine is chosen for such levels, so none is switched off and all twelve stay on from
  // Scramble.
  EXPECT_EQ(ShownEngines(up).size(), 12u) << "the engines left as they were";
  // A starter weapon keeps its base values, switched on.
  EXPECT_TRUE(up.starterBomberFirePoint->ActiveSelf());
  EXPECT_EQ(GunOn(up.starterBomberFirePoint).dmg, 75);
  EXPECT_EQ(GunOn(up.starterBackSideGunnerFirePoint).bulletsFireCount, 1u);
}

TEST_F(RefreshShipDataTest, SetValuesLevelByLevelLeavesTheStarterLevelsAlone) {
  // Each starter line gets a level above its first, so a reset by SetValues would be noticed.
  up.starterMiniRocket = U::StarterMiniRocket::Damage4;
  up.starterBomber = U::StarterBomber::Damage2;
  up.starterBackSideGunner = U::StarterBackSideGunner::Gun3;
  // This form takes the twelve common levels one by one and has no place for the starter levels.
  up.SetValues(U::Shield::S150, U::EngineSpeed::Fast, U::EngineAcceleration::High,
               U::Control::Maneur, U::Hull::HullPlus, U::MainWeapon::Doubled,
               U::MainWeaponRate::Better, U::LeftWeapon::Rocket, U::RightWeapon::Laser,
               U::MainWeaponDamage::Advanced25, U::EvasionMastery::Level3,
               U::ShieldRecharge::TimeToRecharge2);
  EXPECT_EQ(up.starterMiniRocket, U::StarterMiniRocket::Damage4);
  EXPECT_EQ(up.starterBomber, U::StarterBomber::Damage2);
  EXPECT_EQ(up.starterBackSideGunner, U::StarterBackSideGunner::Gun3);
  EXPECT_EQ(up.mainWeaponRate, U::MainWeaponRate::Better);
  EXPECT_EQ(up.shieldRecharge, U::ShieldRecharge::TimeToRecharge2);
  // And the ship is refreshed with them.
  EXPECT_FLOAT_EQ(ship.shieldMax, 150);
  EXPECT_FLOAT_EQ(ship.shieldChargeDelay, 1.6f);
  EXPECT_EQ(ship.evasion, 15);
  EXPECT_FLOAT_EQ(MovementOf(object).maxSpeed, 3.9f);
  EXPECT_FLOAT_EQ(MovementOf(object).accelerationSpeed, 2.8f);
  EXPECT_TRUE(ship.isHullPlus);
  EXPECT_FALSE(ship.isHullPlusExtra);
  // Fast is 2 and Maneur is 1, so the index is 3 * 2 - 1 = 5.
  EXPECT_EQ(ShownEngines(up), std::vector<size_t>{5});
}

}  // namespace
}  // namespace driftwing::testing
