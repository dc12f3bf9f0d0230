// Levels of the catalogue built in the real scene: every layout starts with
// nothing touching, a base level brings its dead ships back where they were
// placed, and destroying the base wins the level at once.

#include <gtest/gtest.h>

#include <string>

#include "combat/Ship.h"
#include "controls/PlayerInput.h"
#include "engine/Scene.h"
#include "levels/Base.h"
#include "levels/EnemyAI.h"
#include "levels/LevelsData.h"
#include "scene/FightScene.h"

namespace driftwing {
namespace {

class LevelSceneTest : public ::testing::Test {
 protected:
  // The level, against a player that nothing can kill, so that the level is
  // not rebuilt under the test.
  void Build(int level) {
    scene.Random().Seed(4);
    BuildFightScene(scene, level);
    scene.Load();
    Run(1);
    enemies = scene.Find("EnemiesContainer");
    Ship& player = *scene.FindFirst<PlayerInput>()->ship;
    player.shield = player.shieldMax = 1e9f;
    player.isHullPlus = player.isHullPlusExtra = true;
  }
  void Run(int frames) {
    for (int k = 0; k < frames; ++k) scene.RunFrame();
  }

  engine::Scene scene;
  engine::SceneObject* enemies = nullptr;
};

// The spawn layout puts neighbours 0.5 apart: the enemy ships and the bases'
// hit circles are sized so that none starts in a crash.
TEST(LevelLayoutTest, EveryLevelStartsWithNobodyTouching) {
  for (int level = 1; level <= LevelsData::kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    engine::Scene scene;
    scene.Random().Seed(4);
    BuildFightScene(scene, level);
    scene.Load();
    scene.RunFrame();
    scene.RunFrame();
    const engine::SceneObject& enemies = *scene.Find("EnemiesContainer");
    ASSERT_EQ(enemies.ChildCount(),
              LevelsData::Levels[static_cast<size_t>(level - 1)].enemies.size());
    for (size_t k = 0; k < enemies.ChildCount(); ++k) {
      const engine::SceneObject& enemy = enemies.Child(k);
      if (const Ship* ship = enemy.GetComponent<Ship>()) {
        EXPECT_FALSE(ship->IsDead()) << k;
        // A crash survived would have turned it round; steering turns it a little.
        EXPECT_NEAR(enemy.GetTransform().EulerAngles().z, 180, 15) << k;
      }
      if (const Base* base = enemy.GetComponent<Base>()) {
        EXPECT_FALSE(base->IsDead());
      }
    }
  }
}

TEST_F(LevelSceneTest, OnABaseLevelADeadShipComesBackWhereItWasPlaced) {
  Build(10);  // a BronzeBase at (0, 2.1), ships at (0, 1.5), (-1, 2.1), (1, 2.1)
  ASSERT_EQ(enemies->ChildCount(), 4u);
  const engine::Ref<engine::SceneObject> placed = enemies->Child(2);
  engine::SceneObject& ship = *placed;
  ASSERT_TRUE(ship.GetComponent<EnemyAI>());
  Run(30);
  ship.GetComponent<Ship>()->TakeDmg(100000, true);
  Run(1);
  EXPECT_FALSE(ship.ActiveSelf());
  int frames = 0, effects = 0;
  engine::SceneObject& bullets = *scene.Find("BulletsContainer");
  while (placed && !ship.ActiveSelf() && frames < 60 * 6) {
    Run(1);
    ++frames;
    for (size_t k = 0; k < bullets.ChildCount(); ++k)
      effects = std::max(effects, bullets.Child(k).Name() == "RespawnEffect" ? 1 : 0);
  }
  ASSERT_TRUE(placed) << "the level was rebuilt";
  EXPECT_NEAR(frames, 300, 2);
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(ship.GetTransform().Position(), glm::vec3(-1, 2.1f, 0));
  EXPECT_FALSE(ship.GetComponent<Ship>()->IsDead());
  EXPECT_EQ(LevelsData::GetLevel(), 9) << "the level goes on";
}

TEST_F(LevelSceneTest, DestroyingTheBaseWinsTheLevelWhileItsShipsFly) {
  Build(10);
  Base* base = enemies->Child(0).GetComponent<Base>();
  ASSERT_TRUE(base);
  base->TakeDmg(500, false);
  Run(2);
  EXPECT_EQ(LevelsData::GetLevel(), 10) << "level 11 is built";
  EXPECT_EQ(enemies->ChildCount(), 5u);
}

}  // namespace
}  // namespace driftwing
