// Movement: the turn, the eased velocity written to the body, the push, the
// wrap at the arena's edges and the bank of the 3D model.

#include <gtest/gtest.h>

#include <ostream>

#include "combat/ShipMovement.h"
#include "tests/combat/CombatFixture.h"

namespace driftwing::testing {
namespace {

using State = ShipMovement::InputState;

// Each test steers one ship through whole frames, then reads its transform, its body and the
// component's own movementCurrent. Comparing the last two ties the eased value to the velocity the
// physics gets.
class ShipMovementTest : public CombatTest {
 protected:
  ShipMovementTest() : object(MakeShip()), movement(MovementOf(object)) {}
  glm::vec2 BodyVelocity() const { return object.GetComponent<engine::Rigidbody2D>()->Velocity(); }

  engine::SceneObject& object;
  ShipMovement& movement;
};

// One frame turns the ship 320/60 = 5.33 degrees. Two frames right from there end 5.33 degrees
// clockwise of the start, which EulerAngles reads as 354.67 and not as -5.33.
TEST_F(ShipMovementTest, TurnsAtItsRateEachWay) {
  movement.SetInput(State::Left);
  Run(1);
  EXPECT_NEAR(object.GetTransform().EulerAngles().z, 320.0f / 60, 1e-3);
  movement.SetInput(State::Right);
  Run(2);
  EXPECT_NEAR(object.GetTransform().EulerAngles().z, 360 - 320.0f / 60, 1e-3);
  movement.SetInput(State::None);
  Run(5);
  EXPECT_NEAR(object.GetTransform().EulerAngles().z, 360 - 320.0f / 60, 1e-3);
}

TEST_F(ShipMovementTest, FromRestOneFrameGivesTheEasedSpeedAlongTheNoseOnTheBody) {
  object.GetTransform().SetRotation(engine::RotationZ(90));  // nose to -x
  Run(1);
  // From rest the ease covers 1.6/60 of the way to the top speed of 3.4, so about 0.091. The test
  // sets neither number, so changing the ship's values means changing them here.
  const float speed = 1.6f * kDt * 3.4f;
  EXPECT_NEAR(movement.movementCurrent.x, -speed, 1e-6);
  EXPECT_NEAR(movement.movementCurrent.y, 0, 1e-6);
  EXPECT_EQ(BodyVelocity(), movement.movementCurrent);
  EXPECT_NEAR(movement.GetRotationVector().x, -1, 1e-6);
}

TEST_F(ShipMovementTest, AnEasingFactorOfOneOrMoreReachesTheTargetAtOnce) {
  movement.accelerationSpeed = 90;  // 1.5 per frame, clamped to 1
  // Without the clamp a factor of 1.5 would overshoot: x from 5 to -2.5 and y from -7 to 8.6.
  movement.movementCurrent = {5, -7};
  Run(1);
  EXPECT_EQ(movement.movementCurrent, glm::vec2(0, 3.4f));
  EXPECT_EQ(BodyVelocity(), glm::vec2(0, 3.4f));
}

TEST_F(ShipMovementTest, ThePhysicsVelocityIsReplacedEveryFrame) {
  Run(1);
  object.GetComponent<engine::Rigidbody2D>()->SetVelocity({40, 40});
  Run(1);
  EXPECT_EQ(BodyVelocity(), movement.movementCurrent);
  // The 40 given to the body must not leak into movementCurrent: two eased frames from rest reach
  // only about 0.18.
  EXPECT_LT(glm::length(movement.movementCurrent), 3.4f);
}

TEST_F(ShipMovementTest, APushActsForOneStepOnly) {
  // The twin flies the same way without a push, so subtracting its position cancels the eased
  // flight and leaves the push alone.
  engine::SceneObject& twin = MakeShip({1.5f, 0, 0});
  movement.SetPush({0, -10});  // stored as a unit vector
  Run(3);
  const glm::vec3 offset = object.GetTransform().Position() - twin.GetTransform().Position();
  // One step of force 20 on mass 1: Δv = 20·dt, so Δx = 20·dt² behind the twin.
  EXPECT_NEAR(offset.y, -20 * kDt * kDt, 1e-5);
  // The push's velocity was overwritten on the next frame, so the gap of about 0.0056 neither
  // grows nor closes.
  Run(3);
  const glm::vec3 later = object.GetTransform().Position() - twin.GetTransform().Position();
  EXPECT_NEAR(later.y, offset.y, 1e-6);
}

struct WrapCase {
  const char* name;
  glm::vec2 from;
  glm::vec2 to;
  // GoogleTest finds this by argument-dependent lookup and prints the name on a failure instead of
  // the raw bytes.
  friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class WrapTest : public ShipMovementTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, LeavingOneSideComesBackOnTheOther) {
  movement.maxSpeed = 0;  // stays still: only the wrap moves it
  object.GetTransform().SetPosition({GetParam().from, 0.5f});
  Run(1);
  const glm::vec3 p = object.GetTransform().Position();
  EXPECT_FLOAT_EQ(p.x, GetParam().to.x);
  EXPECT_FLOAT_EQ(p.y, GetParam().to.y);
  EXPECT_FLOAT_EQ(p.z, 0.5f);
}

constexpr float hw = kHalfWidth, hh = kHalfHeight;
// A wrap shifts the position by the arena's full width or height, so the overshoot is kept: hw +
// 0.1 becomes -hw + 0.1. A corner wraps on both axes in one frame. A ship exactly on an edge is
// still inside, so the comparison has to stay strict.
INSTANTIATE_TEST_SUITE_P(
    Edges, WrapTest,
    ::testing::Values(WrapCase{"PastRight", {hw + 0.1f, 1}, {-hw + 0.1f, 1}},
                      WrapCase{"PastLeft", {-hw - 0.1f, 1}, {hw - 0.1f, 1}},
                      WrapCase{"PastTop", {1, hh + 0.3f}, {1, -hh + 0.3f}},
                      WrapCase{"PastBottom", {1, -hh - 0.2f}, {1, hh - 0.2f}},
                      WrapCase{"PastCorner", {hw + 0.1f, -hh - 0.2f}, {-hw + 0.1f, hh - 0.2f}},
                      WrapCase{"OnRightEdge", {hw, 0}, {hw, 0}},
                      WrapCase{"OnLeftEdge", {-hw, 0}, {-hw, 0}},
                      WrapCase{"OnTopEdge", {0, hh}, {0, hh}},
                      WrapCase{"OnBottomEdge", {0, -hh}, {0, -hh}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShipMovementTest, TheArenaIsReadAfreshEveryFrame) {
  movement.maxSpeed = 0;
  Run(1);
  // Half height 3 on a square screen gives half width 3 too, so x becomes 3.25 - 6 = -2.75 and y
  // 3.5 - 6 = -2.5. The frame before this ran with the old arena, so a size kept from it would
  // show.
  camera->SetOrthographicSize(3);
  scene.SetScreen({.width = 1000, .height = 1000});
  object.GetTransform().SetPosition({3.25f, 3.5f, 0});
  Run(1);
  EXPECT_FLOAT_EQ(object.GetTransform().Position().x, -2.75f);
  EXPECT_FLOAT_EQ(object.GetTransform().Position().y, -2.5f);
}

class BankTest : public ShipMovementTest {
 protected:
  BankTest() : model(object.CreateChild("Model3d")) { movement.shipTransform3d = model; }
  // The local angle leaves out the ship's own turn, which goes on at the same time.
  float Bank() const { return model.GetTransform().LocalEulerAngles().y; }
  engine::SceneObject& model;
};

TEST_F(BankTest, HoldingRightSettlesAtExactlyThreeHundredAndReleasingReturnsToExactlyZero) {
  movement.SetInput(State::Right);
  Run(1);
  EXPECT_NEAR(Bank(), 360 - 220 * kDt, 1e-3);
  Run(17);  // 18 steps of 3.67 degrees overshoot 60
  EXPECT_FLOAT_EQ(Bank(), 300);
  Run(30);
  EXPECT_FLOAT_EQ(Bank(), 300);
  movement.SetInput(State::None);
  Run(1);
  EXPECT_NEAR(Bank(), 300 + 220 * kDt, 1e-3);
  // The way back of 60 degrees takes 17 frames at 3.67 each. The bank must then rest at exactly 0,
  // neither reading 360 nor swinging past level.
  Run(60);
  EXPECT_EQ(Bank(), 0);
  Run(10);
  EXPECT_EQ(Bank(), 0);
}

TEST_F(BankTest, HoldingLeftSettlesAtExactlySixty) {
  movement.SetInput(State::Left);
  Run(60);
  EXPECT_FLOAT_EQ(Bank(), 60);
  movement.SetInput(State::Right);  // from 60 it banks back through level
  Run(1);
  EXPECT_NEAR(Bank(), 60 - 220 * kDt, 1e-3);
}

TEST_F(BankTest, TheBankTurnsTheModelAboutItsNoseOnly) {
  movement.SetInput(State::Right);
  Run(60);
  // The bank turns about the model's own y axis, which is also its nose, so the nose must still
  // follow the heading after 60 frames of turning and banking together.
  const glm::vec3 nose = model.GetTransform().Rotation() * glm::vec3(0, 1, 0);
  const glm::vec2 heading = movement.GetRotationVector();
  EXPECT_NEAR(nose.x, heading.x, 1e-5);
  EXPECT_NEAR(nose.y, heading.y, 1e-5);
}

}  // namespace
}  // namespace driftwing::testing
