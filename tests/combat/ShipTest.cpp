// Hull and shield: hits, recharge, crashes, projectile hits by flags and
// evasion, restart.

#include <gtest/gtest.h>

#include <ostream>

#include "combat/Ship.h"
#include "engine/Contact.h"
#include "engine/MeshRenderer.h"
#include "tests/combat/CombatFixture.h"

namespace driftwing::testing {
namespace {

using engine::SpriteRenderer;

// The fixture holds one motionless ship whose shield shows twice: as the colour of the bar's
// sprite and as two properties of a 3D material. Bar() and Shield3d() read the two, so that tests
// can check that they agree.
class ShipTest : public CombatTest {
 protected:
  ShipTest() : object(MakeShip()), ship(ShipOf(object)) {
    // Still, so it stays where it was put.
    MovementOf(object).maxSpeed = 0;
    auto& shield3d = object.CreateChild("Shield3d").AddComponent<engine::MeshRenderer>();
    ship.shieldMeshRenderer3d = shield3d;
    // One frame runs with the renderer already assigned, so tests begin on a ship that has been
    // through its first frame.
    Run(1);
  }
  engine::Color Bar() const { return ship.shieldBar->GetComponent<SpriteRenderer>()->GetColor(); }
  const engine::Material& Shield3d() const { return ship.shieldMeshRenderer3d->GetMaterial(); }

  engine::SceneObject& object;
  Ship& ship;
};

struct HitCase {
  const char* name;
  float shield;
  int dmg;
  bool isDeadly;
  float shieldAfter;
  bool dead;
  int explosions;
  bool flashes;  // resets the recharge delay and turns the bar red
  friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class TakeDmgTest : public ShipTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(TakeDmgTest, ShieldDeathExplosionAndFlash) {
  const HitCase& c = GetParam();
  ship.shield = c.shield;
  // This differs from the full delay of 2 seconds, so that a reset can be told from a delay left
  // alone.
  ship.shieldChargeDelay = 0.5f;
  const engine::Color before = Bar();
  // No frame runs after the hit, because recharge and the fading of the red would blur the values
  // checked. That is also why the bar's alpha must still be the old one although the shield has
  // changed.
  ship.TakeDmg(c.dmg, c.isDeadly);
  EXPECT_FLOAT_EQ(ship.shield, c.shieldAfter);
  EXPECT_EQ(ship.IsDead(), c.dead);
  EXPECT_EQ(explosions, c.explosions);
  EXPECT_FLOAT_EQ(ship.shieldChargeDelay, c.flashes ? 2.0f : 0.5f);
  EXPECT_FLOAT_EQ(Bar().r, c.flashes ? 1.0f : before.r);
  EXPECT_EQ(Bar().g, before.g);
  EXPECT_EQ(Bar().a, before.a);
  if (c.flashes) {
    // The flash has to reach the 3D shield within TakeDmg itself, without waiting for the next
    // frame.
    EXPECT_EQ(Shield3d().GetColor(Ship::kShieldColorProperty), Bar());
    EXPECT_FLOAT_EQ(Shield3d().GetFloat(Ship::kShieldAlphaProperty), Bar().a);
  }
}

// A hit kills in two cases: it meets an already empty shield, or it is deadly and larger than the
// shield. An ordinary 30 on a shield of 20 only empties it. Damage of 0 counts as no hit: no
// flash, no new delay and no death, even with the shield at 0.
INSTANTIATE_TEST_SUITE_P(
    Hits, TakeDmgTest,
    ::testing::Values(HitCase{"ShieldCovers", 50, 30, false, 20, false, 0, true},
                      HitCase{"ShieldEmptiedShipLives", 20, 30, false, 0, false, 0, true},
                      HitCase{"ExactlyTheShieldLeavesItAlive", 20, 20, false, 0, false, 0, true},
                      HitCase{"EmptyShieldExplodes", 0, 1, false, 0, true, 1, true},
                      HitCase{"DeadlyHitLargerThanShield", 20, 30, true, 0, true, 1, true},
                      HitCase{"DeadlyHitCoveredByShield", 50, 30, true, 20, false, 0, true},
                      // Mended: a deadly hit on an empty shield explodes the ship once.
                      HitCase{"DeadlyHitOnEmptyShieldExplodesOnce", 0, 30, true, 0, true, 1, true},
                      HitCase{"ZeroHitChangesNothing", 50, 0, false, 50, false, 0, false},
                      HitCase{"ZeroHitOnEmptyShieldChangesNothing", 0, 0, false, 0, false, 0,
                              false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShipTest, RechargeWaitsOutTheDelayThenAddsItsRatePerFrameUpToTheMaximum) {
  ship.shield = 50;
  ship.TakeDmg(10, false);
  Run(120);  // two seconds
  // The hit leaves 40 and a delay of 2 seconds, which these 120 frames use up exactly. The 121st
  // is the first to charge, so ten more give 45.
  EXPECT_FLOAT_EQ(ship.shield, 40);
  Run(10);
  EXPECT_FLOAT_EQ(ship.shield, 40 + 0.5f * 10);
  // The missing 55 take 110 frames at 0.5 each; the other 90 must add nothing beyond 100.
  Run(200);
  EXPECT_FLOAT_EQ(ship.shield, 100);
  EXPECT_FLOAT_EQ(Bar().a, 0.6f);
}

TEST_F(ShipTest, BarShowsTheFillAndLosesTheRedOfAHitOverAHundredFrames) {
  ship.TakeDmg(50, false);
  Run(1);
  EXPECT_FLOAT_EQ(Bar().r, 0.99f);
  // Alpha is the fill times 0.6, here 50/100 × 0.6 = 0.3.
  EXPECT_FLOAT_EQ(Bar().a, 0.3f);
  EXPECT_EQ(Shield3d().GetColor(Ship::kShieldColorProperty), Bar());
  EXPECT_FLOAT_EQ(Shield3d().GetFloat(Ship::kShieldAlphaProperty), 0.3f);
  // With the frame above this makes 101 steps of 0.01, one more than the red needs, so it has to
  // stop at 0 and not go negative.
  Run(100);
  EXPECT_EQ(Bar().r, 0.0f);
}

TEST_F(ShipTest, RestartRevivesWithAFullShieldLeavingDelayAndHullAlone) {
  ship.shield = 0;
  // On an empty shield this hit is fatal and also sets the delay to 2, which Restart must leave as
  // it is.
  ship.TakeDmg(5, false);
  ship.isHullPlus = false;
  ASSERT_TRUE(ship.IsDead());
  ship.Restart();
  EXPECT_FALSE(ship.IsDead());
  EXPECT_FLOAT_EQ(ship.shield, ship.shieldMax);
  EXPECT_FLOAT_EQ(ship.shieldChargeDelay, 2);
  EXPECT_FALSE(ship.isHullPlus);
}

// Projectile hits, through real contacts: a projectile put on the ship.
struct FlagCase {
  const char* name;
  bool isPlayer;
  bool canDmgOnlyPlayer;
  bool canNotDmgPlayer;
  // At 0 no projectile passes and at 100 all do, so the cases that use these two values do not
  // depend on chance.
  int evasion;
  bool hits;
  friend void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }
};

class ProjectileHitTest : public ShipTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ProjectileHitTest, FlagsAndEvasionDecide) {
  const FlagCase& c = GetParam();
  ship.isPlayer = c.isPlayer;
  ship.evasion = c.evasion;
  Bullet& bullet = MakeBullet(object.GetTransform().Position());
  bullet.dmg = 30;
  bullet.canDmgOnlyPlayer = c.canDmgOnlyPlayer;
  bullet.canNotDmgPlayer = c.canNotDmgPlayer;
  // The bullet starts on the ship, so this one step brings the contact through the physics and not
  // by a direct call.
  Run(1);
  EXPECT_FLOAT_EQ(ship.shield, c.hits ? 70 : 100);
  EXPECT_EQ(bullet.Object().ActiveSelf(), !c.hits) << "a hit bursts the projectile";
  EXPECT_EQ(hits, c.hits ? 1 : 0);
}

// A projectile without flags hits both kinds of ship. canDmgOnlyPlayer makes it pass an enemy,
// canNotDmgPlayer makes it pass the player; the two are not tried together.
INSTANTIATE_TEST_SUITE_P(
    Flags, ProjectileHitTest,
    ::testing::Values(FlagCase{"PlainHitsEnemy", false, false, false, 0, true},
                      FlagCase{"PlainHitsPlayer", true, false, false, 0, true},
                      FlagCase{"OnlyPlayerPassesEnemy", false, true, false, 0, false},
                      FlagCase{"OnlyPlayerHitsPlayer", true, true, false, 0, true},
                      FlagCase{"NotPlayerPassesPlayer", true, false, true, 0, false},
                      FlagCase{"NotPlayerHitsEnemy", false, false, true, 0, true},
                      FlagCase{"EvasionHundredLetsEveryOnePass", false, false, false, 100, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShipTest, EvasionZeroLetsNoProjectilePass) {
  // The shield is large enough for fifty hits of 1, so none of them finds it empty and kills the
  // ship.
  ship.shield = ship.shieldMax = 100000;
  for (int k = 0; k < 50; ++k) {
    MakeBullet(object.GetTransform().Position()).dmg = 1;
    Run(1);
  }
  EXPECT_EQ(hits, 50);
}

// A burst projectile leaves the physics at once, so the other ship's contact
// of the same step is not delivered.
TEST_F(ShipTest, OneProjectileOnTwoShipsInOneStepHitsOnlyOne) {
  engine::SceneObject& other = MakeShip({0.1f, 0, 0});
  MovementOf(other).maxSpeed = 0;
  MakeBullet({0.05f, 0, 0}).dmg = 30;
  Run(1);
  // Two full shields less one hit of 30 leave 170; two hits would leave 140. The sum is used
  // because either ship may be the one hit.
  EXPECT_FLOAT_EQ(ship.shield + ShipOf(other).shield, 170);
  EXPECT_EQ(hits, 1);
}

// Crashes: a survived one turns the ship round and sends it back.
class CrashTest : public CombatTest {
 protected:
  CrashTest() : object(MakeShip({0, 0, 0})), ship(ShipOf(object)) {
    engine::SceneObject& mark = object.CreateChild("HullPlus");
    // The mark starts switched off, so finding it on after the first frame shows that the ship
    // turned it on.
    mark.SetActive(false);
    ship.hullPlus = mark;
    Run(1);
    // This is set after the frame, so that no easing has changed the 3 along the nose before the
    // crash.
    MovementOf(object).movementCurrent = {0, 3};
  }
  // A crash object appears on the ship, far from where the last one was.
  void CrashInto(int layer) {
    // The position is read at each call, because the ship moves between crashes.
    MakeObstacle(layer, object.GetTransform().Position());
    Run(1);
  }

  engine::SceneObject& object;
  Ship& ship;
};

TEST_F(CrashTest, HullPlusSurvivesTheFirstCrashTurnedRoundThenTheSecondExplodes) {
  ASSERT_TRUE(ship.hullPlus->ActiveSelf());
  CrashInto(kCrash2DLayer);
  EXPECT_FALSE(ship.IsDead());
  EXPECT_NEAR(object.GetTransform().EulerAngles().z, 180, 1e-3);
  const ShipMovement& movement = MovementOf(object);
  // Reversed to (0, -3), then one frame of easing towards the new nose.
  const float f = movement.accelerationSpeed * kDt;
  // With a rate of 1.6 and a top speed of 3.4 this is -3 - 0.4 × 0.0267, about -3.011.
  EXPECT_NEAR(movement.movementCurrent.y, -3 + (-movement.maxSpeed + 3) * f, 1e-4);
  EXPECT_NEAR(movement.movementCurrent.x, 0, 1e-4);
  EXPECT_FALSE(ship.isHullPlus);
  EXPECT_FALSE(ship.hullPlus->ActiveSelf());
  EXPECT_EQ(explosions, 0);
  CrashInto(kCrashLayer);
  EXPECT_TRUE(ship.IsDead());
  EXPECT_EQ(explosions, 1);
}

TEST_F(CrashTest, AnImmortalShipTakesEveryHitAndCrashButNeverDies) {
  ship.immortal = true;
  ship.shield = 10;
  // The first hit is deadly and larger than the shield and the second meets an empty one, so
  // either would kill a mortal ship.
  ship.TakeDmg(30, true);
  ship.TakeDmg(30, false);
  EXPECT_FLOAT_EQ(ship.shield, 0) << "the hits land";
  EXPECT_FLOAT_EQ(ship.shieldChargeDelay, ship.shieldChargeDelayMax);
  // The first crash uses up the hull plus; the two after it would each explode a ship that can
  // die.
  for (int layer : {kCrash2DLayer, kCrashLayer, kCrashLayer}) CrashInto(layer);
  EXPECT_FALSE(ship.isHullPlus) << "the crashes land";
  EXPECT_FALSE(ship.IsDead());
  EXPECT_EQ(explosions, 0);
}

TEST_F(CrashTest, WithExtraHullNoCrashExplodes) {
  ship.isHullPlusExtra = true;
  for (int layer : {kCrashLayer, kCrash2DLayer, kCrashLayer}) CrashInto(layer);
  EXPECT_FALSE(ship.IsDead());
  // The extra hull also keeps the hull plus from being used up, so its mark is still on after
  // three crashes.
  EXPECT_TRUE(ship.hullPlus->ActiveSelf());
}

TEST_F(CrashTest, WithoutHullPlusTheFirstCrashExplodes) {
  ship.isHullPlus = false;
  CrashInto(kCrash2DLayer);
  EXPECT_TRUE(ship.IsDead());
}

TEST_F(CrashTest, OtherLayersAreNoCrash) {
  ship.isHullPlus = false;
  for (int layer : {0, 1, 12}) CrashInto(layer);
  EXPECT_FALSE(ship.IsDead());
}

TEST_F(CrashTest, ThreeDimensionalContactsCrashOnLayerTenOnly) {
  ship.isHullPlus = false;
  // The obstacle stands away from the ship and no frame runs, so only the direct OnContact3D calls
  // can crash it. The harmless layer goes first, since a dead ship could not show that it was
  // ignored.
  engine::SceneObject& other = MakeObstacle(kCrash2DLayer, {4, 4, 0});
  ship.OnContact3D({nullptr, &other, kCrash2DLayer});
  EXPECT_FALSE(ship.IsDead());
  ship.OnContact3D({nullptr, &other, kCrashLayer});
  EXPECT_TRUE(ship.IsDead());
}

TEST_F(CrashTest, ShipsRammingEachOtherBothCrash) {
  engine::SceneObject& other = MakeShip({3, 0, 0});
  ShipOf(other).isHullPlus = false;
  Run(1);
  // The ships start apart and are then put on one spot, so the contact must reach both: the one
  // without a hull plus dies and the other pays with its own.
  other.GetTransform().SetPosition(object.GetTransform().Position());
  Run(1);
  EXPECT_TRUE(ShipOf(other).IsDead());
  EXPECT_FALSE(ship.IsDead());
  EXPECT_FALSE(ship.isHullPlus);
}

}  // namespace
}  // namespace driftwing::testing
