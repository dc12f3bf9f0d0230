// Whole games on threads of their own at once: each scene keeps its engine
// state (slots, pool, spares, random source, log) and the game's singletons
// are one a thread, so games played side by side end as each does alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "drive/Bot.h"
#include "drive/Monkey.h"
#include "drive/SceneDump.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "scene/MainScene.h"
#include "upgrades/Loadout.h"

namespace {

struct Game {
  uint64_t seed = 1;
  int startLevel = 0;
  std::vector<std::string> upgrades;
  bool monkey = false;
  int64_t frames = 0;
};

// What a game leaves: its state hash every 250 frames, its session's end
// and the errors and warnings its scene logged.
struct Outcome {
  std::vector<uint64_t> hashes;
  int level = 0, levelsWon = 0, deaths = 0, lives = 0;
  size_t logged = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome Play(const Game& game) {
  driftwing::Bot bot;
  driftwing::Monkey monkey(game.seed);
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  scene.Log().SetEcho(false);
  scene.Random().Seed(game.seed);
  driftwing::Loadout loadout;
  EXPECT_EQ(driftwing::ParseLoadout(std::nullopt, game.upgrades, loadout), "");
  if (game.monkey) {
    scene.SetInputSource(&monkey);
  } else {
    scene.SetInputSource(&bot);
  }
  engine::FrameGate& gate = driftwing::BuildMainScene(scene, loadout, game.startLevel);
  Outcome outcome;
  for (int64_t done = 0; done < game.frames; done += 250)
    outcome.hashes.push_back(
        platform::headless::RunHeadless(scene, 250, &platform, &gate).stateHash);
  const driftwing::SessionReport session = driftwing::ReportSession();
  outcome.level = session.level;
  outcome.levelsWon = session.levelsWon;
  outcome.deaths = session.deaths;
  outcome.lives = session.lives;
  outcome.logged = scene.Log().Entries().size();
  scene.SetPlatform(nullptr);
  return outcome;
}

TEST(ParallelScenesTest, GamesOnThreadsAtOnceEndAsEachEndsAlone) {
  const std::vector<Game> games = {
      {1, 0, {}, false, 5000},               // the bot from the menu on
      {3, 100, {"all=max"}, false, 1500},    // the heaviest fight
      {9, 20, {"all=typical"}, true, 5000},  // the monkey at level 20
  };
  std::vector<Outcome> alone;
  for (const Game& game : games) alone.push_back(Play(game));
  for (size_t k = 1; k < alone.size(); ++k) EXPECT_NE(alone[k].hashes, alone[0].hashes);

  std::vector<Outcome> together(games.size());
  std::vector<std::thread> threads;
  for (int round = 0; round < 2; ++round) {
    for (size_t k = 0; k < games.size(); ++k)
      threads.emplace_back([&, k] { together[k] = Play(games[k]); });
    for (std::thread& t : threads) t.join();
    threads.clear();
    for (size_t k = 0; k < games.size(); ++k) {
      SCOPED_TRACE("game " + std::to_string(k) + ", round " + std::to_string(round));
      EXPECT_EQ(together[k].hashes, alone[k].hashes);
      EXPECT_TRUE(together[k] == alone[k]);
    }
  }
}

}  // namespace
