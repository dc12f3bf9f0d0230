// Cost of a frame of the heaviest fight: the player and the nine ships of
// level 28 with about 400 live projectiles and their hits, physics included;
// the same with a grown scene's clutter before the fight (which must cost
// next to nothing), each beside bare Box2D stepping a copy of the same
// bodies; and its draw list.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/FightFrames.h"
#include "combat/Ship.h"
#include "combat/ShipFire.h"
#include "engine/FrameRecord.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "scene/FightScene.h"

namespace {

using driftwing::Ship;
using driftwing::ShipFire;

constexpr int kLevel = 28;          // nine ships, no base
constexpr int kWarmUpFrames = 900;  // 15 s: the live projectiles and hits have levelled off
// The clutter of a grown game, built before the camera and the containers:
// empty groups at the top level, each holding switched-off objects that
// carry a behaviour and a sprite (hidden screens, pooled enemies).
constexpr int kClutterRoots = 200;
constexpr int kClutterInactivePerRoot = 10;  // 2,000 in all

class Idle : public engine::Behaviour {
 public:
  void OnFrame(float dt) override { seconds += dt; }
  float seconds = 0;
};

void AddClutter(engine::Scene& scene) {
  for (int r = 0; r < kClutterRoots; ++r) {
    engine::SceneObject& group = scene.CreateObject("Group");
    for (int k = 0; k < kClutterInactivePerRoot; ++k) {
      engine::SceneObject& o = group.CreateChild("Hidden");
      o.AddComponent<Idle>();
      o.AddComponent<engine::SpriteRenderer>();
      o.SetActive(false);
    }
  }
}

// Every gun fires a fan of three every 0.1 s, each bolt living 2.2 s: about
// 400 live bolts in all once the hits have taken theirs. No ship dies, so
// the fight stays this heavy. Every ship's single gun fires (the other main
// guns, rockets and starter weapons are off at these levels).
constexpr float kBoltLifeSeconds = 2.2f;

void MakeHeaviest(engine::Scene& scene, bool clutter = false,
                  float boltLifeSeconds = kBoltLifeSeconds, int warmUpFrames = kWarmUpFrames) {
  scene.Random().Seed(11);
  if (clutter) AddClutter(scene);
  driftwing::BuildFightScene(scene, kLevel);
  scene.Load();
  scene.RunFrame();  // the ships' upgrades set them up first; the tuning below overrides
  for (ShipFire* gun : scene.FindAll<ShipFire>()) {
    gun->timeToFire = gun->timeToFireMax = 0.1f;
    gun->bulletsFireCount = 3;
    gun->bulletLifeTime = boltLifeSeconds;
  }
  for (Ship* ship : scene.FindAll<Ship>()) {
    ship->shield = ship->shieldMax = 1e9f;
    ship->isHullPlus = ship->isHullPlusExtra = true;  // rams turn ships round
  }
  engine::Input circle;  // the player circles to the right, through the fire
  circle.mouseHeld[1] = true;
  scene.SetInput(circle);
  for (int k = 0; k < warmUpFrames; ++k) scene.RunFrame();
}

// Argument 0: the fight alone; 1: behind the clutter. Five runs, medians.
void WithAndWithoutClutter(benchmark::internal::Benchmark* b) {
  b->ArgName("clutter")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
  b->Repetitions(5)->ReportAggregatesOnly();
}

void BM_HeaviestFightFrame(benchmark::State& state) {
  engine::Scene scene;
  MakeHeaviest(scene, state.range(0) != 0);
  driftwing::bench::TimeFramesAgainstBareBox2D(state, scene);
}
BENCHMARK(BM_HeaviestFightFrame)->Apply(WithAndWithoutClutter);

// The same fight with the bolts living longer, for about 300 and about
// 3,000 live bolts (argument: their life in tenths of a second; the bolts
// that hit go sooner): the cost of a projectile must not grow with their
// number. Counter `us_per_projectile`: the frame over the live bolts.
void BM_ProjectileCountSweep(benchmark::State& state) {
  const float life = static_cast<float>(state.range(0)) / 10;
  engine::Scene scene;
  MakeHeaviest(scene, false, life, std::max(kWarmUpFrames, static_cast<int>(life * 60) + 60));
  size_t live = 0;
  std::chrono::duration<double, std::micro> took{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.RunFrame();
    took += std::chrono::steady_clock::now() - start;
    state.PauseTiming();
    live += driftwing::bench::LiveProjectiles(scene);
    state.ResumeTiming();
  }
  state.counters["live_projectiles"] =
      static_cast<double>(live) / static_cast<double>(state.iterations());
  state.counters["us_per_projectile"] =
      took.count() / static_cast<double>(std::max<size_t>(live, 1));
}
BENCHMARK(BM_ProjectileCountSweep)
    ->ArgName("life_ds")
    ->Arg(14)
    ->Arg(180)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Writing the frame's record of the same fight, as every frame does.
void BM_HeaviestFightRecord(benchmark::State& state) {
  engine::Scene scene;
  MakeHeaviest(scene, state.range(0) != 0);
  for (auto _ : state) {
    scene.WriteRecord();
    benchmark::DoNotOptimize(scene.Record().world.data());
  }
  const engine::FrameRecord& record = scene.Record();
  state.counters["items"] = static_cast<double>(record.world.size() + record.screenItems.size());
}
BENCHMARK(BM_HeaviestFightRecord)->Apply(WithAndWithoutClutter);

}  // namespace

BENCHMARK_MAIN();
