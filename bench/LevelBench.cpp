// Cost of the heaviest level frame: level 100 fully built (the fortified
// champion base and six ChampionDriverOnChampionShipPlus) against a player
// with the loadout of `--ship Gunner --upgrade all=max --immortal`,
// fighting, with everything that fires firing (homing rockets, lasers, the
// rear turret's fans), physics included; and, in the same run, bare Box2D
// stepping a copy of the same bodies. And the cost of building a level: the
// old enemies destroyed and the nine of level 28 created. And the state
// hash of the level 100 fight.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench/FightFrames.h"
#include "bench/Level100Fight.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "flow/GameController.h"
#include "scene/FightScene.h"
#include "upgrades/Loadout.h"

namespace {

using driftwing::bench::MakeLevel100;

// 20 s: past a rocket's longest flight (Rocket::kMaxFlightSeconds), so the
// rockets circling ships they may not hurt have levelled off (some sixty)
// along with the rest of the fire and its hits.
constexpr int kWarmUpFrames = 1200;
// A fixed stretch of 10 s is timed, not as many frames as the timer likes.
constexpr int kTimedFrames = 600;

// The frame, and bare Box2D stepping a copy of the same bodies beside it.
void BM_Level100ImmortalFrame(benchmark::State& state) {
  engine::Scene scene;
  MakeLevel100(scene, kWarmUpFrames);
  driftwing::bench::TimeFramesAgainstBareBox2D(state, scene);
}
BENCHMARK(BM_Level100ImmortalFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kTimedFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The state hash of that fight, as a dump line or the headless report
// computes it (never per frame): every object and component of the scene.
void BM_StateHashOfLevel100(benchmark::State& state) {
  engine::Scene scene;
  MakeLevel100(scene, kWarmUpFrames);
  for (auto _ : state) benchmark::DoNotOptimize(engine::StateHasher::OfScene(scene));
  state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(BM_StateHashOfLevel100)->Unit(benchmark::kMicrosecond);

driftwing::GameController& MakeLevel28(engine::Scene& scene) {
  scene.Random().Seed(5);
  driftwing::BuildFightScene(scene, 28);
  scene.Load();
  for (int k = 0; k < 60; ++k) scene.RunFrame();
  return *driftwing::GameController::i;
}

// Restart alone: the old nine marked for destruction, nine new ones created
// with their creation calls and placed, the player put back, the
// projectiles switched off. The objects are freed in the (untimed) frame.
void BM_BuildLevel(benchmark::State& state) {
  engine::Scene scene;
  driftwing::GameController& controller = MakeLevel28(scene);
  for (auto _ : state) {
    controller.Restart();
    state.PauseTiming();
    scene.RunFrame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// Restart and the frame after it, which frees the old nine and starts the
// new ones; against BM_Level28Frame, the same frame without a rebuild.
void BM_BuildLevelAndItsFrame(benchmark::State& state) {
  engine::Scene scene;
  driftwing::GameController& controller = MakeLevel28(scene);
  for (auto _ : state) {
    controller.Restart();
    scene.RunFrame();
  }
}
BENCHMARK(BM_BuildLevelAndItsFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_Level28Frame(benchmark::State& state) {
  engine::Scene scene;
  driftwing::GameController& controller = MakeLevel28(scene);
  for (auto _ : state) {
    state.PauseTiming();
    controller.Restart();  // the same young level as above, built untimed
    scene.RunFrame();
    state.ResumeTiming();
    scene.RunFrame();
  }
}
BENCHMARK(BM_Level28Frame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
