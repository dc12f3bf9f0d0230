// The bot, as the scene's input source, plays the real main scene headless:
// through the menus into the fight, with the ship asked for, turning
// towards the nearest living enemy.

#include <gtest/gtest.h>

#include "combat/PlayerInput.h"
#include "engine/Scene.h"
#include "flow/Bot.h"
#include "flow/GameController.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "scene/FightScene.h"
#include "scene/MainScene.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing {
namespace {

TEST(BotTest, PlaysFromTheMainMenuIntoTheFightWithTheShipAskedFor) {
  Bot bot;
  bot.ship = ShipUpgrades::StarterShip::Gunner;
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  scene.SetInputSource(&bot);
  BuildMainScene(scene);
  platform::headless::RunHeadless(scene, 90, &platform);
  ASSERT_TRUE(GameController::i);
  EXPECT_TRUE(GameController::i->isGameStarted);
  const auto* upgrades = GameController::i->GetPlayer()->Object().GetComponent<ShipUpgrades>();
  EXPECT_EQ(upgrades->starterBackSideGunner, ShipUpgrades::StarterBackSideGunner::Basic1);
  platform::headless::RunHeadless(scene, 30, &platform);
  EXPECT_GT(scene.Find("BulletsContainer")->ChildCount(), 0u) << "bolts are flying";
  scene.SetPlatform(nullptr);
}

TEST(BotTest, TurnsTowardsTheNearestLivingEnemy) {
  struct Case {
    glm::vec3 enemy;  // the player sits at (0, -3), nose up
    bool left, right;
  } cases[] = {
      {{-2, -2.5f, 0}, true, false},  // ahead on the left: counter-clockwise
      {{2, -2.5f, 0}, false, true},   // on the right: clockwise
      {{0.05f, 0, 0}, false, false},  // dead ahead: no turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemy.x);
    engine::Scene scene;
    BuildFightScene(scene, 2);  // two enemies
    scene.Load();
    scene.RunFrame();
    ASSERT_EQ(GameController::i->Enemies.size(), 2u);
    engine::SceneObject& near = GameController::i->Enemies[0]->EnemyObject();
    engine::SceneObject& far = GameController::i->Enemies[1]->EnemyObject();
    near.GetTransform().SetPosition(c.enemy);
    far.GetTransform().SetPosition({-c.enemy.x, 4, 0});
    Bot bot;
    const engine::Input input = bot.NextFrame(scene);
    EXPECT_EQ(input.MouseHeld(0), c.left);
    EXPECT_EQ(input.MouseHeld(1), c.right);
    EXPECT_FALSE(input.pointerPressed);
    // Once it is dead, the other one is the nearest.
    near.SetActive(false);
    const engine::Input other = bot.NextFrame(scene);
    EXPECT_EQ(other.MouseHeld(0), c.right);
    EXPECT_EQ(other.MouseHeld(1), c.left);
  }
}

}  // namespace
}  // namespace driftwing
