// A run is its seeds plus its input: the real game played twice the same
// way ends in the same state hash, and a different seed, of the game or of
// the monkey, in another.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "combat/HitFlash.h"
#include "combat/Ship.h"
#include "controls/PlayerInput.h"
#include "drive/Bot.h"
#include "drive/Monkey.h"
#include "engine/InputSource.h"
#include "engine/Scene.h"
#include "flow/GameController.h"
#include "levels/LevelsData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "scene/MainScene.h"
#include "upgrades/Loadout.h"

namespace {

constexpr int64_t kFrames = 50000;  // some 14 minutes of game time

// The player's ship evades projectiles by chance, so that the game's seed
// shapes the fight.
driftwing::Loadout Evasive() {
  driftwing::Loadout loadout;
  EXPECT_EQ(driftwing::ParseLoadout(std::nullopt, {"evasionMastery=max"}, loadout), "");
  return loadout;
}

// The main scene played by `player` for kFrames with the game's `seed`;
// the state hash at the end.
uint64_t Play(uint64_t seed, engine::InputSource& player) {
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  scene.Random().Seed(seed);
  scene.SetInputSource(&player);
  engine::FrameGate& gate = driftwing::BuildMainScene(scene, Evasive());
  const platform::headless::RunStats stats =
      platform::headless::RunHeadless(scene, kFrames, &platform, &gate);
  EXPECT_EQ(stats.frames, kFrames);
  return stats.stateHash;
}

uint64_t BotGame(uint64_t seed) {
  driftwing::Bot bot;
  return Play(seed, bot);
}

uint64_t MonkeyGame(uint64_t monkeySeed) {
  driftwing::Monkey monkey(monkeySeed);
  return Play(1, monkey);
}

// Level 100 with every upgrade: the heaviest fire, played by the bot, its
// bodies flying free of Box2D's world or all in it; the state hash every
// 200 frames.
std::vector<uint64_t> HeaviestFight(bool freeBodies) {
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  scene.Random().Seed(3);
  scene.Physics().SetFreeBodies(freeBodies);
  driftwing::Bot bot;
  scene.SetInputSource(&bot);
  driftwing::Loadout loadout;
  EXPECT_EQ(driftwing::ParseLoadout(std::nullopt, {"all=max"}, loadout), "");
  engine::FrameGate& gate = driftwing::BuildMainScene(scene, loadout, 100);
  std::vector<uint64_t> hashes;
  for (int k = 0; k < 15; ++k)
    hashes.push_back(platform::headless::RunHeadless(scene, 200, &platform, &gate).stateHash);
  return hashes;
}

TEST(DeterminismTest, FreeBodiesPlayTheHeaviestFightAsTheWorldDoes) {
  EXPECT_EQ(HeaviestFight(true), HeaviestFight(false));
}

struct FightOutcome {
  int levelsWon = 0, deaths = 0, level = 0;
  glm::vec3 player{0.0f};
  int flashedFrames = 0;
};

// The bot at level 90 with every upgrade for 3000 frames, the player's hull
// flashing on its hits or that flash taken off the ship.
FightOutcome FlashedFight(bool flash) {
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  scene.Random().Seed(5);
  driftwing::Bot bot;
  scene.SetInputSource(&bot);
  driftwing::Loadout loadout;
  EXPECT_EQ(driftwing::ParseLoadout(std::nullopt, {"all=max"}, loadout), "");
  engine::FrameGate& gate = driftwing::BuildMainScene(scene, loadout, 90);
  platform::headless::RunHeadless(scene, 1, &platform, &gate);  // the level laid out
  driftwing::Ship& ship = *driftwing::GameController::i->GetPlayer()->ship;
  if (!flash) scene.Destroy(*ship.hitFlash);
  FightOutcome outcome;
  for (int k = 1; k < 3000; ++k) {
    platform::headless::RunHeadless(scene, 1, &platform, &gate);
    if (ship.hitFlash && ship.hitFlash->IsFlashing()) ++outcome.flashedFrames;
  }
  const driftwing::GameController& session = *driftwing::GameController::i;
  outcome.levelsWon = session.LevelsWon();
  outcome.deaths = session.Deaths();
  outcome.level = driftwing::LevelsData::GetLevel();
  outcome.player = ship.GetTransform().Position();
  return outcome;
}

// The flash is looks only: the same fight with it and without.
TEST(DeterminismTest, TheHullsHitFlashLeavesTheFightAsItWas) {
  const FightOutcome flashed = FlashedFight(true);
  const FightOutcome plain = FlashedFight(false);
  EXPECT_GT(flashed.flashedFrames, 0);
  EXPECT_EQ(plain.flashedFrames, 0);
  EXPECT_GT(flashed.levelsWon + flashed.deaths, 0) << "the fight came to an end";
  EXPECT_EQ(flashed.levelsWon, plain.levelsWon);
  EXPECT_EQ(flashed.deaths, plain.deaths);
  EXPECT_EQ(flashed.level, plain.level);
  EXPECT_EQ(flashed.player, plain.player);
}

TEST(DeterminismTest, TheSameBotGameEndsInTheSameStateAndAnotherSeedInAnother) {
  const uint64_t first = BotGame(1);
  EXPECT_EQ(BotGame(1), first);
  EXPECT_NE(BotGame(2), first);
}

TEST(DeterminismTest, TheSameMonkeyEndsInTheSameStateAndAnotherMonkeySeedInAnother) {
  const uint64_t first = MonkeyGame(1);
  EXPECT_EQ(MonkeyGame(1), first);
  EXPECT_NE(MonkeyGame(2), first);
}

}  // namespace
