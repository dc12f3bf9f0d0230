// Homing rockets: the targets taken at launch (all but the nearest), the
// nearest chosen with its tie rule, the turn at a fixed rate towards the
// target's side at the launch speed, no expiry by life time, and the burst
// after the longest flight.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "combat/Rocket.h"
#include "engine/StateHasher.h"
#include "tests/combat/CombatFixture.h"

namespace driftwing::testing {
namespace {

constexpr float kLaunchSpeed = 4;  // an impulse of 2 on 0.5

class RocketTest : public CombatTest {
 protected:
  // A rocket at `at`, turned by `degrees`, launched along its nose; its
  // set-up runs in the next frame.
  Rocket& Launch(glm::vec3 at, float degrees = 0, bool mini = false) {
    engine::Template recipe("Rocket", [this, mini](engine::SceneObject& root) {
      root.SetLayer(kProjectileLayer);
      root.AddComponent<engine::Rigidbody2D>(0.5f);
      root.AddComponent<engine::Collider2D>(engine::CircleShape{0.05f});
      auto& rocket = root.AddComponent<Rocket>();
      rocket.isMiniRocket = mini;
      rocket.explosion = CountedEffect("HitEffect", hits);
    });
    engine::SceneObject& o = scene.Instantiate(recipe, at, engine::RotationZ(degrees), bullets);
    const glm::vec3 up = o.GetTransform().Up();
    o.GetComponent<engine::Rigidbody2D>()->AddImpulse(glm::vec2(up.x, up.y) * 2.0f);
    return *o.GetComponent<Rocket>();
  }
  // The rocket's heading in degrees, -180 to 180, 0 straight up.
  static float Heading(const Rocket& r) {
    const float z = r.GetTransform().EulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  static float Speed(const Rocket& r) {
    return glm::length(r.Object().GetComponent<engine::Rigidbody2D>()->Velocity());
  }
};

TEST_F(RocketTest, WithNoOtherTargetItFliesStraightOnPastItsLifeTime) {
  MakeTarget({0, -0.3f, 0});  // its launcher, left out as the nearest
  Rocket& rocket = Launch({0, 0, 0});
  rocket.ShouldBeDeactivatedAfterLifeTime = true;
  rocket.LifeTime = 0.2f;
  Run(120);
  EXPECT_EQ(rocket.GetNearest(), nullptr);
  EXPECT_TRUE(rocket.Object().ActiveSelf()) << "2 s past a life time of 0.2 s";
  EXPECT_FLOAT_EQ(rocket.LifeTime, 0.2f) << "a rocket's life time does not run down";
  EXPECT_EQ(Heading(rocket), 0);
  EXPECT_NEAR(rocket.GetTransform().Position().x, 0, 1e-5f);
  EXPECT_NEAR(rocket.GetTransform().Position().y, 2 * kLaunchSpeed, 0.01f);
  EXPECT_FLOAT_EQ(rocket.Speed(), kLaunchSpeed);
}

TEST_F(RocketTest, ATargetExactlyAheadOrBehindGivesNoTurn) {
  for (float y : {3.0f, -3.0f}) {
    SCOPED_TRACE(y);
    Target& launcher = MakeTarget({0, -0.3f, 0});
    Target& target = MakeTarget({0, y, 0});
    Rocket& rocket = Launch({0, 0, 0});
    Run(30);
    EXPECT_EQ(rocket.GetNearest(), &target);
    EXPECT_EQ(Heading(rocket), 0);
    EXPECT_EQ(rocket.GetTransform().Position().x, 0);
    for (engine::SceneObject* o : {&rocket.Object(), &launcher.Object(), &target.Object()})
      scene.Destroy(*o);
    Run(1);
  }
}

// Turning at full rate towards the target's side, at constant speed: after
// one frame by rotationSpeed / 60, whatever the target's angle.
struct TurnCase {
  const char* what;
  bool mini;
  std::vector<glm::vec2> targets;  // in the order they join the scene
  float degreesAfterAFrame;        // positive: counter-clockwise
  friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.what; }
};

class RocketTurnTest : public RocketTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RocketTurnTest, TurnsAtItsRateTowardsTheNearestTargetsSide) {
  MakeTarget({0, -0.3f, 0});  // the launcher
  for (glm::vec2 t : GetParam().targets) MakeTarget({t, 0});
  Rocket& rocket = Launch({0, 0, 0}, 0, GetParam().mini);
  Run(1);
  EXPECT_NEAR(Heading(rocket), GetParam().degreesAfterAFrame, 1e-3f);
  EXPECT_NEAR(Speed(rocket), kLaunchSpeed, 1e-4f);
  Run(10);  // still towards the same side at the same rate
  EXPECT_NEAR(Heading(rocket), GetParam().degreesAfterAFrame * 11, 0.01f);
  EXPECT_NEAR(Speed(rocket), kLaunchSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RocketTurnTest,
    ::testing::Values(
        TurnCase{"rocket, target left", false, {{-3, 3}}, 110.0f / 60},
        TurnCase{"rocket, target right", false, {{3, 3}}, -110.0f / 60},
        TurnCase{"mini-rocket, target right", true, {{3, 3}}, -125.0f / 60},
        TurnCase{"the nearer of two", false, {{-3, 6}, {3, 3}}, -110.0f / 60},
        TurnCase{"a tie: the left one came first", false, {{-3, 3}, {3, 3}}, 110.0f / 60},
        TurnCase{"a tie: the right one came first", false, {{3, 3}, {-3, 3}}, -110.0f / 60}));

// Launched from a wing banked 60 degrees, it still turns in the plane of
// the arena, at its full rate and speed.
TEST_F(RocketTest, ARocketTiltedByItsLaunchersBankTurnsInThePlane) {
  MakeTarget({0, -0.3f, 0});
  MakeTarget({3, 3, 0});
  Rocket& rocket = Launch({0, 0, 0});
  rocket.GetTransform().SetRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0)));
  Run(11);
  const glm::vec3 nose = rocket.GetTransform().Up();
  EXPECT_NEAR(nose.z, 0, 1e-5f);
  EXPECT_NEAR(std::atan2(-nose.x, nose.y) * 57.29578f, -110.0f / 60 * 11, 0.01f);
  EXPECT_NEAR(Speed(rocket), kLaunchSpeed, 1e-4f);
}

TEST_F(RocketTest, TargetsAreFixedAtLaunch) {
  MakeTarget({0, -0.3f, 0});
  Target& off = MakeTarget({-1, 1, 0});
  off.Object().SetActive(false);  // switched off at launch: never a target
  Rocket& rocket = Launch({0, 0, 0});
  Run(1);
  MakeTarget({1, 1, 0});  // too late
  EXPECT_EQ(rocket.GetNearest(), nullptr);
  off.Object().SetActive(true);
  EXPECT_EQ(rocket.GetNearest(), nullptr);
}

// A freed target is dropped (the sanitizer run proves nothing freed is
// read); a dead or switched-off one is still chased where it was left.
TEST_F(RocketTest, FreedTargetsAreDroppedDeadOrSwitchedOffOnesStay) {
  MakeTarget({0, -0.3f, 0});
  Target& near = MakeTarget({-2, 2, 0});
  Target& far = MakeTarget({3, 3, 0});
  Rocket& rocket = Launch({0, 0, 0});
  Run(2);
  ASSERT_EQ(rocket.GetNearest(), &near);
  scene.Destroy(near.Object());
  Run(1);
  EXPECT_EQ(rocket.GetNearest(), &far);
  far.Die();
  far.Object().SetActive(false);
  const float before = Heading(rocket);
  Run(1);
  EXPECT_EQ(rocket.GetNearest(), &far);
  EXPECT_NEAR(Heading(rocket), before - 110.0f / 60, 1e-3f) << "turning towards it, right";
  scene.Destroy(far.Object());
  Run(1);
  EXPECT_EQ(rocket.GetNearest(), nullptr);
  const float heading = Heading(rocket);
  Run(10);
  EXPECT_EQ(Heading(rocket), heading) << "with no target left it flies straight";
  EXPECT_NEAR(Speed(rocket), kLaunchSpeed, 1e-4f);
}

// A rocket chasing a ship it cannot hurt flies through it and circles it;
// it bursts, with its hit effect, once it has flown its longest flight. One
// that hits bursts on the hit, as before, and only once.
struct FlightCase {
  const char* what;
  bool shipIsPlayer;     // the rocket cannot hurt the player's ship
  float burstAtSeconds;  // of flight
  float shieldLost;
  friend void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.what; }
};

class RocketFlightTest : public RocketTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(RocketFlightTest, BurstsOnAHitOrAfterItsLongestFlight) {
  const FlightCase& c = GetParam();
  MakeTarget({0, -0.3f, 0});  // the launcher
  engine::SceneObject& ship = MakeShip({1, 1.5f, 0});
  MovementOf(ship).SetEnabled(false);  // it stays where it is
  ShipOf(ship).isPlayer = c.shipIsPlayer;
  Rocket& rocket = Launch({0, 0, 0});
  rocket.canNotDmgPlayer = true;
  int frames = 0;
  float farthest = 0;  // from the ship, while it flies
  constexpr int kEnough = static_cast<int>(Rocket::kMaxFlightSeconds * 60) + 120;
  while (rocket.Object().ActiveSelf() && frames < kEnough) {
    Run(1);
    ++frames;
    farthest = std::max(farthest, glm::distance(rocket.GetTransform().Position(),
                                                ship.GetTransform().Position()));
  }
  EXPECT_LT(farthest, 5.0f) << "it stays by the ship";
  EXPECT_NEAR(frames / 60.0f, c.burstAtSeconds, 2.0f / 60);
  EXPECT_EQ(hits, 1) << "one burst, with its hit effect";
  EXPECT_FLOAT_EQ(ShipOf(ship).shieldMax - ShipOf(ship).shield, c.shieldLost);
  Run(120);
  EXPECT_EQ(hits, 1) << "a burst rocket bursts no more";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RocketFlightTest,
    ::testing::Values(FlightCase{"an ally circled", true, Rocket::kMaxFlightSeconds, 0},
                      FlightCase{"an enemy hit", false, 0.45f, 20}));

uint64_t HashOf(const Rocket& rocket) {
  engine::StateHasher hasher;
  rocket.HashState(hasher);
  return hasher.Value();
}

// Its own state tells apart two rockets alike in all but their flight time
// (the one that bursts first) or their kind.
TEST_F(RocketTest, ItsStateHashHoldsItsFlightTimeAndKind) {
  MakeTarget({0, -0.3f, 0});
  Rocket& rocket = Launch({0, 0, 0});
  Run(1);
  const uint64_t before = HashOf(rocket);
  Run(1);
  const uint64_t after = HashOf(rocket);
  EXPECT_NE(after, before);
  rocket.isMiniRocket = true;
  EXPECT_NE(HashOf(rocket), after);
}

}  // namespace
}  // namespace driftwing::testing
