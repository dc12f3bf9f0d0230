// Cost of a frame of the heaviest fight: the player and the nine ships of
// level 28 with about 400 live projectiles and their hits, physics included;
// the same with a grown scene's clutter before the fight (which must cost
// next to nothing), each beside bare Box2D stepping a copy of the same
// bodies; and its draw list.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/FightFrames.h"
#include "combat/Ship.h"
#include "combat/ShipFire.h"
#include "engine/DrawList.h"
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
void MakeHeaviest(engine::Scene& scene, bool clutter = false) {
  engine::Random::Seed(11);
  if (clutter) AddClutter(scene);
  driftwing::BuildFightScene(scene, kLevel);
  scene.Load();
  scene.RunFrame();  // the ships' upgrades set them up first; the tuning below overrides
  for (ShipFire* gun : scene.FindAll<ShipFire>()) {
    gun->timeToFire = gun->timeToFireMax = 0.1f;
    gun->bulletsFireCount = 3;
    gun->bulletLifeTime = 2.2f;
  }
  for (Ship* ship : scene.FindAll<Ship>()) {
    ship->shield = ship->shieldMax = 1e9f;
    ship->isHullPlus = ship->isHullPlusExtra = true;  // rams turn ships round
  }
  engine::Input circle;  // the player circles to the right, through the fire
  circle.mouseHeld[1] = true;
  scene.SetInput(circle);
  for (int k = 0; k < kWarmUpFrames; ++k) scene.RunFrame();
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

// Collecting the draw list of the same fight, as every picture does.
void BM_HeaviestFightDrawList(benchmark::State& state) {
  engine::Scene scene;
  MakeHeaviest(scene, state.range(0) != 0);
  engine::DrawList list;
  for (auto _ : state) {
    engine::CollectDrawList(scene, list);
    benchmark::DoNotOptimize(list.world.data());
  }
  state.counters["items"] = static_cast<double>(list.world.size() + list.screen.size());
}
BENCHMARK(BM_HeaviestFightDrawList)->Apply(WithAndWithoutClutter);

}  // namespace

BENCHMARK_MAIN();
