// The player's steering from mouse buttons and the first touch, and the
// ship's return to its start.

#include <gtest/gtest.h>

#include <ostream>

#include "controls/PlayerInput.h"
#include "tests/combat/CombatFixture.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing::testing {
namespace {

using State = ShipMovement::InputState;

// Fixture with one steerable ship, made at (1, 2) and turned 30 degrees, away from the (0, -3)
// that Restart moves it to, so a restart that did nothing would show.
class PlayerInputTest : public CombatTest {
 protected:
  PlayerInputTest() : object(MakeShip({1, 2, 0}, 30)) {
    object.AddComponent<PlayerInput>();
    object.AddComponent<ShipUpgrades>();
    // The tests begin after one frame has run with both components in place.
    Run(1);
  }
  ShipMovement& Movement() { return MovementOf(object); }
  PlayerInput& Player() { return *object.GetComponent<PlayerInput>(); }

  engine::SceneObject& object;
};

// One row: the buttons and touches held in a frame, and the side the ship must then steer to.
struct InputCase {
  const char* name;
  bool mouse0;
  bool mouse1;
  int touches;
  float touchX;  // pixels, on a 540-pixel-wide screen
  State side;
  friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

class HandleInputTest : public PlayerInputTest, public ::testing::WithParamInterface<InputCase> {};

// The input starts as Left, so the "Nothing" row can only pass if a frame without input sets None
// itself.
TEST_P(HandleInputTest, SideOfThisFrame) {
  const InputCase& c = GetParam();
  Movement().SetInput(State::Left);  // whatever came before is replaced
  engine::Input input;
  input.mouseHeld[0] = c.mouse0;
  input.mouseHeld[1] = c.mouse1;
  input.touchCount = c.touches;
  input.firstTouch = {c.touchX, 400};
  scene.SetInput(input);
  Run(1);
  EXPECT_EQ(Movement().GetInput(), c.side);
}

// The rows fix the order: a touch beats the buttons, and the left button beats the right. Half of
// 540 is 270, which still turns left, while 270.5 turns right.
INSTANTIATE_TEST_SUITE_P(
    Precedence, HandleInputTest,
    ::testing::Values(InputCase{"Nothing", false, false, 0, 0, State::None},
                      InputCase{"LeftButton", true, false, 0, 0, State::Left},
                      InputCase{"RightButton", false, true, 0, 0, State::Right},
                      InputCase{"BothButtonsTurnLeft", true, true, 0, 0, State::Left},
                      InputCase{"TouchLeftHalf", false, false, 1, 100, State::Left},
                      InputCase{"TouchExactlyHalfTurnsLeft", false, false, 1, 270, State::Left},
                      InputCase{"TouchJustRightOfHalf", false, false, 1, 270.5f, State::Right},
                      InputCase{"TouchRightOverridesLeftButton", true, false, 1, 500, State::Right},
                      InputCase{"TouchLeftOverridesRightButton", false, true, 2, 20, State::Left}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlayerInputTest, RestartPutsTheShipBackAtItsStartAliveStillFacingAsCreatedAndUpgraded) {
  Ship& ship = ShipOf(object);
  ShipMovement& movement = Movement();
  engine::SceneObject& model = object.CreateChild("Model3d");
  movement.shipTransform3d = model;
  engine::Input right;
  right.mouseHeld[1] = true;
  scene.SetInput(right);
  // Forty frames of right steering give the restart a moved, turned and banked ship to deal with.
  Run(40);
  // With the shield emptied first, 10 damage is enough to kill.
  ship.shield = 0;
  ship.TakeDmg(10, false);
  ASSERT_TRUE(ship.IsDead());
  const float bank = model.GetTransform().LocalEulerAngles().y;
  auto& upgrades = *object.GetComponent<ShipUpgrades>();
  // No frame runs between these settings and Restart, so the 400 shield and 4.3 speed checked
  // below show that Restart applies them.
  upgrades.engineSpeed = ShipUpgrades::EngineSpeed::Super;
  upgrades.shield = ShipUpgrades::Shield::S400;

  Player().Restart();
  EXPECT_EQ(object.GetTransform().Position(), glm::vec3(0, -3, 0));
  EXPECT_NEAR(object.GetTransform().EulerAngles().z, 30, 1e-3);
  EXPECT_EQ(movement.movementCurrent, glm::vec2(0));
  EXPECT_FALSE(ship.IsDead());
  // The shield and speeds of its current upgrades.
  EXPECT_FLOAT_EQ(ship.shieldMax, 400);
  EXPECT_FLOAT_EQ(ship.shield, 400);
  EXPECT_FLOAT_EQ(movement.maxSpeed, 4.3f);
  // Steering and bank are left as they were.
  EXPECT_EQ(movement.GetInput(), State::Right);
  // Compared exactly, since Restart must not touch the model's turn at all.
  EXPECT_EQ(model.GetTransform().LocalEulerAngles().y, bank);
  EXPECT_EQ(Player().ship.Get(), &ship);
}

}  // namespace
}  // namespace driftwing::testing
