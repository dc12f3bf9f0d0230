// The bot, as the scene's input source, plays the real main scene headless:
// it presses start and steers towards the nearest enemy.

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "flow/Bot.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "scene/MainScene.h"

namespace {

TEST(BotTest, PressesStartAndTheFightBegins) {
  driftwing::Bot bot;
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  scene.SetInputSource(&bot);
  driftwing::BuildMainScene(scene);
  platform::headless::RunHeadless(scene, 60, &platform);
  ASSERT_TRUE(scene.Find("Player"));
  EXPECT_EQ(scene.Find("MainMenuContainer"), nullptr);
  // Bolts are flying.
  EXPECT_GT(scene.Find("BulletsContainer")->ChildCount(), 0u);
}

TEST(BotTest, TurnsTowardsTheNearestEnemy) {
  struct Case {
    glm::vec3 enemy;
    bool left, right;
  } cases[] = {
      {{-2, 0.5f, 0}, true, false},   // ahead on the left: counter-clockwise
      {{2, 0.5f, 0}, false, true},    // on the right: clockwise
      {{0.05f, 3, 0}, false, false},  // dead ahead: no turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemy.x);
    engine::Scene scene;
    scene.Load();
    driftwing::Bot bot;
    scene.CreateObject("Player");
    scene.CreateObject("EnemiesContainer").CreateChild("far").GetTransform().SetPosition({0, -4, 0});
    scene.Find("EnemiesContainer")->CreateChild("near").GetTransform().SetPosition(c.enemy);
    bot.pressPeriodFrames = 1000;
    const engine::Input input = bot.NextFrame(scene);
    EXPECT_EQ(input.MouseHeld(0), c.left);
    EXPECT_EQ(input.MouseHeld(1), c.right);
    EXPECT_FALSE(input.pointerPressed);
  }
}

}  // namespace
