// The bot, as the scene's input source, plays the real main scene headless:
// through the menus into the fight, with the ship asked for, turning
// towards the nearest living enemy.

#include <gtest/gtest.h>

#include "controls/PlayerInput.h"
#include "drive/Bot.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "flow/GameController.h"
#include "levels/Base.h"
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
  engine::FrameGate& gate = BuildMainScene(scene);
  platform::headless::RunHeadless(scene, 90, &platform, &gate);
  ASSERT_TRUE(GameController::i);
  EXPECT_TRUE(GameController::i->isGameStarted);
  const auto* upgrades = GameController::i->GetPlayer()->Object().GetComponent<ShipUpgrades>();
  EXPECT_EQ(upgrades->starterBackSideGunner, ShipUpgrades::StarterBackSideGunner::Basic1);
  platform::headless::RunHeadless(scene, 30, &platform, &gate);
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
    far.GetTransform().SetPosition({-c.enemy.x, 1.5f, 0});  // nearer straight than round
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

// A fight at `level` with the player placed and every enemy ship moved to
// `ships` in order (the rest switched off); then one frame of the bot.
struct Placed {
  glm::vec3 player;
  float playerDegrees;  // the nose's turn from straight up, counter-clockwise
  std::vector<glm::vec3> ships;
  glm::vec2 velocity{0.0f};  // of the first ship
};

engine::Input OneFrame(int level, const Placed& placed, bool sparesBase) {
  engine::Scene scene;
  BuildFightScene(scene, level);
  scene.Load();
  scene.RunFrame();
  engine::Transform& player = GameController::i->GetPlayer()->GetTransform();
  player.SetPosition(placed.player);
  player.SetRotation(engine::RotationZ(placed.playerDegrees));
  size_t next = 0;
  for (const EnemyRef& enemy : GameController::i->Enemies) {
    if (enemy.As<Base>()) continue;
    engine::SceneObject& ship = enemy->EnemyObject();
    if (next < placed.ships.size())
      ship.GetTransform().SetPosition(placed.ships[next]);
    else
      ship.SetActive(false);
    if (next == 0) ship.GetComponent<engine::Rigidbody2D>()->SetVelocity(placed.velocity);
    ++next;
  }
  Bot bot;
  bot.sparesBase = sparesBase;
  return bot.NextFrame(scene);
}

enum class Turn { None, Left, Right };

Turn TurnOf(const engine::Input& input) {
  if (input.MouseHeld(0)) return Turn::Left;
  return input.MouseHeld(1) ? Turn::Right : Turn::None;
}

TEST(BotTest, AimsTheShortestWayRoundAndAheadOfItsTarget) {
  struct Case {
    const char* what;
    Placed placed;
    Turn turn;
  } cases[] = {
      // The ship at the left, straight across: through the right edge is nearer.
      {"across the edge", {{2, 0, 0}, 0, {{-2, 2, 0}}}, Turn::Right},
      {"straight at a still one", {{0, -3, 0}, 0, {{0, 1, 0}}}, Turn::None},
      {"ahead of one flying right", {{0, -3, 0}, 0, {{0, 1, 0}}, {4, 0}}, Turn::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TurnOf(OneFrame(2, c.placed, false)), c.turn);
  }
}

TEST(BotTest, SparingTheBaseKeepsItsLineOfFireOffTheBase) {
  // Level 60: the base at (0, 2.1) and three ships.
  struct Case {
    const char* what;
    Placed placed;
    Turn fighting, sparing;
  } cases[] = {
      // The base a little left of dead ahead, a ship behind it: a fighter
      // flies on at the base; sparing it, the ship turns out the nearer way.
      {"the base ahead", {{0.1f, -1, 0}, 0, {{0.3f, 3.5f, 0}}}, Turn::None, Turn::Right},
      // Turned 40 degrees right, a ship far to the left: the short way sweeps
      // the base, so it turns the long way round.
      {"the base on the way", {{0, -2, 0}, -40, {{-2.5f, -1, 0}}}, Turn::Left, Turn::Right},
      // Flying down out at the bottom edge, it comes in at the top with the
      // base ahead: the base's image beyond the bottom edge counts.
      {"the base beyond the edge",
       {{0.1f, -4.6f, 0}, 180, {{0.3f, 2.6f, 0}}},
       Turn::None,
       Turn::Left},
      // The base behind: a fighter turns round for it, sparing it goes for the ship.
      {"the base behind", {{0, -1, 0}, 180, {{-1.5f, -3.5f, 0}}}, Turn::Left, Turn::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TurnOf(OneFrame(60, c.placed, false)), c.fighting);
    EXPECT_EQ(TurnOf(OneFrame(60, c.placed, true)), c.sparing);
  }
}

}  // namespace
}  // namespace driftwing
