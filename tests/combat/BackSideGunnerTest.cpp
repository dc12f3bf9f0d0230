// The back-side gunner's turret: it turns a 6 × dt share of the way to the
// nearest living enemy of the level each frame, the earlier one on a tie,
// and rests, turning only with its ship, when no enemy is alive.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "combat/BackSideGunner.h"
#include "controls/PlayerInput.h"
#include "flow/GameController.h"
#include "levels/IEnemy.h"
#include "tests/combat/CombatFixture.h"
#include "tests/flow/WiredController.h"

namespace driftwing::testing {
namespace {

class FakeEnemy : public engine::Behaviour, public IEnemy {
 public:
  bool IsDead() const override { return dead; }
  engine::SceneObject& EnemyObject() const override { return Object(); }
  bool dead = false;
};

class BackSideGunnerTest : public CombatTest {
 protected:
  // The turret on a ship at the origin, facing back (down), as on the
  // player's tail.
  BackSideGunnerTest()
      : controller(AddWiredController(scene, Player(), *bullets)),
        ship(scene.CreateObject("Ship")),
        turret(ship.CreateChild("StarterBackSideGunnerFirePoint")) {
    turret.GetTransform().SetLocalRotation(engine::RotationZ(180));
    turret.AddComponent<BackSideGunner>();
  }
  // The player's ship the controller requires, out of the turret's way.
  engine::SceneObject& Player() {
    engine::SceneObject& player = MakeShip({0, -4, 0});
    player.AddComponent<PlayerInput>();
    return player;
  }
  FakeEnemy& Enemy(glm::vec2 at, bool dead = false) {
    engine::SceneObject& o = scene.CreateObject("Enemy");
    o.GetTransform().SetPosition({at, 0});
    auto& enemy = o.AddComponent<FakeEnemy>();
    enemy.dead = dead;
    controller.Enemies.emplace_back(enemy);
    return enemy;
  }
  // The turret's world heading in degrees, -180 to 180, 0 up.
  float Heading() const {
    const float z = turret.GetTransform().EulerAngles().z;
    return z > 180 ? z - 360 : z;
  }

  GameController& controller;
  engine::SceneObject& ship;
  engine::SceneObject& turret;
};

// One frame closes a tenth (6 × 1/60) of the angle to the chosen enemy,
// from 180 degrees (facing back).
struct AimCase {
  const char* what;
  std::vector<glm::vec2> living, dead;  // living ones join the list first
  float goal;                           // the chosen enemy's bearing, degrees
  friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.what; }
};

class GunnerAimTest : public BackSideGunnerTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(GunnerAimTest, TurnsATenthOfTheWayToTheNearestLivingEnemy) {
  for (glm::vec2 at : GetParam().living) Enemy(at);
  for (glm::vec2 at : GetParam().dead) Enemy(at, true);
  Run(1);
  const float from = 180, goal = GetParam().goal;
  float remaining = goal - from;
  if (remaining < -180) remaining += 360;
  float expected = from + 0.1f * remaining;
  if (expected > 180) expected -= 360;
  EXPECT_NEAR(Heading(), expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GunnerAimTest,
    ::testing::Values(AimCase{"one enemy to the right", {{2, 0}}, {}, -90},
                      AimCase{"the nearer of two", {{0, 5}, {-2, -1}}, {}, 116.565f},
                      AimCase{"a tie: the left one is earlier", {{-2, 0}, {2, 0}}, {}, 90},
                      AimCase{"a tie: the right one is earlier", {{2, 0}, {-2, 0}}, {}, -90},
                      AimCase{"the dead nearest is passed over", {{2, 0}}, {{-1, 0}}, -90}));

TEST_F(BackSideGunnerTest, ClosesOnItsEnemyFrameByFrame) {
  Enemy({3, -3});  // back and to the right: 135 degrees clockwise of up
  Run(90);         // 0.9 to the 90th of the 45 degrees is left
  EXPECT_NEAR(Heading(), -135, 0.01f);
}

// With every enemy dead, with none, or with no controller, the gunner
// leaves the turret alone: it keeps its place on its ship as the ship turns.
TEST_F(BackSideGunnerTest, RestsOnItsShipWhenNoEnemyIsAlive) {
  Enemy({2, 0}, true);
  Enemy({-2, 0}, true);
  const auto rests = [this] {
    ship.GetTransform().SetRotation(engine::RotationZ(30));
    Run(10);
    EXPECT_NEAR(turret.GetTransform().LocalEulerAngles().z, 180, 1e-3f);
    EXPECT_NEAR(Heading(), -150, 1e-3f);
    ship.GetTransform().SetRotation(engine::RotationZ(0));
  };
  {
    SCOPED_TRACE("every enemy dead");
    rests();
  }
  controller.Enemies.clear();
  {
    SCOPED_TRACE("no enemies");
    rests();
  }
  scene.Destroy(controller.Object());
  Run(1);
  {
    SCOPED_TRACE("no controller");
    rests();
  }
}

}  // namespace
}  // namespace driftwing::testing
