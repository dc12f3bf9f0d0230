// The weapons as the scene builds them: each gun fires its own projectile
// (rockets, mini-rockets, still bombs, the turret's bolts), the laser's ray
// finds an enemy ahead and not its own ship, and the main scene's walls and
// screenshot tool.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "combat/BackSideGunner.h"
#include "combat/Bullet.h"
#include "combat/FightNames.h"
#include "combat/Laser.h"
#include "combat/Rocket.h"
#include "combat/Ship.h"
#include "combat/ShipFire.h"
#include "combat/Wall.h"
#include "controls/PlayerInput.h"
#include "engine/LineRenderer.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "levels/LevelsData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "scene/FightScene.h"
#include "scene/MainScene.h"
#include "upgrades/ShipUpgrades.h"
#include "view/ScreenshotTaker.h"

namespace driftwing {
namespace {

class WeaponSceneTest : public ::testing::Test {
 protected:
  // Level 1 (one Bronze pilot) against the player with `arm` applied to
  // its upgrades once the game has started (a new game resets them).
  template <class F>
  void Build(F arm) {
    scene.Random().Seed(4);
    BuildFightScene(scene, 1);
    scene.Load();
    scene.RunFrame();
    arm(Upgrades());
    Upgrades().RefreshShipData();
    // Nobody dies, by a hit or a ram: the level stays as it is.
    for (Ship* ship : scene.FindAll<Ship>()) {
      ship->shield = ship->shieldMax = 1e9f;
      ship->isHullPlus = ship->isHullPlusExtra = true;
    }
  }
  ShipUpgrades& Upgrades() const {
    for (size_t k = 0; k < scene.RootCount(); ++k)
      if (scene.Root(k).Name() == "Player") return *scene.Root(k).GetComponent<ShipUpgrades>();
    throw std::logic_error("no player");
  }
  engine::SceneObject& Bullets() const { return *scene.Find(kBulletsContainerName); }
  // The first live projectile named `name`, or nullptr.
  engine::SceneObject* Shot(const std::string& name) const {
    for (size_t k = 0; k < Bullets().ChildCount(); ++k) {
      engine::SceneObject& o = Bullets().Child(k);
      if (o.Name() == name && o.ActiveSelf()) return &o;
    }
    return nullptr;
  }
  void Run(int frames) {
    for (int k = 0; k < frames; ++k) scene.RunFrame();
  }

  engine::Scene scene;
};

TEST_F(WeaponSceneTest, EachGunFiresItsOwnProjectile) {
  Build([](ShipUpgrades& up) {
    up.leftWeapon = ShipUpgrades::LeftWeapon::Rocket;
    up.starterMiniRocket = ShipUpgrades::StarterMiniRocket::Basic1;
    up.starterBomber = ShipUpgrades::StarterBomber::Basic1;
    up.starterBackSideGunner = ShipUpgrades::StarterBackSideGunner::Basic1;
  });
  // Each kind the frame after it is first seen, once it has started (a
  // rocket may burst on the enemy soon after).
  engine::Ref<engine::SceneObject> rocket, mini, bomb;
  bool rocketChecked = false;
  for (int k = 0; k < 130 && !(rocketChecked && mini && bomb); ++k) {
    const bool rocketSeen = static_cast<bool>(rocket);
    Run(1);
    if (rocketSeen && !rocketChecked) {
      SCOPED_TRACE("the rocket");
      rocketChecked = true;
      const Rocket& r = *rocket->GetComponent<Rocket>();
      EXPECT_FALSE(r.isMiniRocket);
      EXPECT_EQ(r.RotationSpeed(), 110);
      EXPECT_NEAR(r.Speed(), 5, 1e-3f);
      EXPECT_EQ(rocket->Layer(), kProjectileLayer);
      EXPECT_TRUE(r.canNotDmgPlayer);
    }
    if (!rocket) rocket = Shot("PlayerRocket");
    if (!mini) mini = Shot("MiniRocket");
    if (!bomb) bomb = Shot("Bomb");
  }
  ASSERT_TRUE(rocketChecked && mini && bomb);
  Run(1);
  EXPECT_TRUE(mini->GetComponent<Rocket>()->isMiniRocket);
  EXPECT_EQ(mini->GetComponent<Rocket>()->RotationSpeed(), 125);
  EXPECT_EQ(mini->GetComponent<Rocket>()->GetDmg(), 30);
  EXPECT_EQ(bomb->Layer(), kProjectileLayer);
  EXPECT_FALSE(bomb->GetComponent<Rocket>());
  EXPECT_EQ(bomb->GetComponent<engine::Rigidbody2D>()->Velocity(), glm::vec2(0.0f))
      << "it lies still";
  EXPECT_FLOAT_EQ(bomb->GetTransform().LocalScale().x, 2) << "the bomber's size";
  EXPECT_EQ(bomb->GetComponent<Bullet>()->GetDmg(), 75);

  // The turret has left its rest, facing back, to aim at the one enemy.
  const ShipUpgrades& up = Upgrades();
  ASSERT_TRUE(up.starterBackSideGunnerFirePoint->GetComponent<BackSideGunner>());
  EXPECT_GT(std::abs(up.starterBackSideGunnerFirePoint->GetTransform().LocalEulerAngles().z - 180),
            1);

  // An enemy's launcher fires rockets of its own.
  const ShipUpgrades& enemy =
      *scene.Find(kEnemiesContainerName)->Child(0).GetComponent<ShipUpgrades>();
  EXPECT_EQ(enemy.rocketWeaponFirePoint1->GetComponent<ShipFire>()->bulletPrefab.Name(),
            "EnemyRocket");
}

TEST_F(WeaponSceneTest, TheLaserStrikesAnEnemyAheadAndNeverItsOwnShip) {
  Build([](ShipUpgrades& up) { up.rightWeapon = ShipUpgrades::RightWeapon::Laser; });
  Laser& laser = *Upgrades().laserWeaponFirePoint1;
  engine::SceneObject& enemy = scene.Find(kEnemiesContainerName)->Child(0);
  const auto& beam = *laser.Object().GetComponent<engine::LineRenderer>();
  bool struck = false;
  for (int k = 0; k < 120 && !struck; ++k) {
    // Hold the enemy two units ahead of the laser's lens.
    const engine::Transform& lens = laser.GetTransform();
    enemy.GetTransform().SetPosition(lens.Position() + lens.Up() * 2.0f);
    Run(1);
    struck = beam.IsEnabled();
  }
  ASSERT_TRUE(struck) << "the beam never came on";
  const glm::vec3 end = beam.WorldPoint(1);
  EXPECT_LT(glm::distance(end, enemy.GetTransform().Position()), 0.3f);
  EXPECT_GT(glm::distance(beam.WorldPoint(0), end), 1.5f) << "not stopped at its own ship";
}

TEST(MainSceneWallsTest, FourWallsWatchThePlayerFromTheEdgesAndAScreenshotTakerWaits) {
  LevelsData::DropLevel();
  engine::Scene scene;
  engine::Screen screen;
  screen.width = 720;
  screen.height = 1280;
  scene.SetScreen(screen);
  BuildMainScene(scene);
  platform::headless::HeadlessPlatform platform;
  platform::headless::RunHeadless(scene, 1, &platform);
  const engine::SceneObject* player = nullptr;  // hidden behind the main menu
  for (size_t k = 0; k < scene.RootCount(); ++k)
    if (scene.Root(k).GetComponent<PlayerInput>()) player = &scene.Root(k);
  ASSERT_TRUE(player);
  int walls = 0;
  for (size_t k = 0; k < scene.RootCount(); ++k) {
    const Wall* wall = scene.Root(k).GetComponent<Wall>();
    if (!wall) continue;
    ++walls;
    EXPECT_EQ(wall->playerTransform.Get(), player);
    const glm::vec3 p = wall->GetTransform().Position();
    switch (wall->positionState) {
      case Wall::PositionState::Left: EXPECT_NEAR(p.x, -2.8125f, 1e-4f); break;
      case Wall::PositionState::Right: EXPECT_NEAR(p.x, 2.8125f, 1e-4f); break;
      case Wall::PositionState::Top: EXPECT_NEAR(p.y, 5, 1e-4f); break;
      case Wall::PositionState::Bottom: EXPECT_NEAR(p.y, -5, 1e-4f); break;
    }
  }
  EXPECT_EQ(walls, 4);
  EXPECT_TRUE(scene.FindFirst<ScreenshotTaker>());
  scene.SetPlatform(nullptr);
}

}  // namespace
}  // namespace driftwing
