// Cost of the scene's frame dispatch and of instantiating templates.

#include <benchmark/benchmark.h>

#include "engine/Scene.h"

namespace {

class Counter : public engine::Behaviour {
 public:
  void OnFrame(float dt) override { total += dt; }
  float total = 0;
};

// Seconds per item when each iteration handles `items` of them.
benchmark::Counter PerItem(double items) {
  return benchmark::Counter(
      items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame of a scene of 1,000 active objects with one behaviour each.
void BM_FrameOf1000Behaviours(benchmark::State& state) {
  engine::Scene scene;
  scene.Load();
  for (int k = 0; k < 1000; ++k) scene.CreateObject("o").AddComponent<Counter>();
  scene.RunFrame();
  for (auto _ : state) scene.RunFrame();
  state.counters["s_per_behaviour"] = PerItem(1000);
}
BENCHMARK(BM_FrameOf1000Behaviours);

// Instantiate + destroy of a five-object template (root and four parts).
void BM_InstantiateAndDestroyFiveObjects(benchmark::State& state) {
  engine::Scene scene;
  scene.Load();
  engine::Template recipe("Ship", [](engine::SceneObject& root) {
    root.AddComponent<Counter>();
    for (int k = 0; k < 4; ++k) root.CreateChild("part").AddComponent<Counter>();
  });
  engine::SceneObject& container = scene.CreateObject("container");
  for (auto _ : state) {
    engine::SceneObject& o =
        scene.Instantiate(recipe, {1, 2, 0}, glm::quat(1, 0, 0, 0), &container);
    o.Destroy();
    scene.RunFrame();
  }
  state.counters["s_per_object"] = PerItem(5);
}
BENCHMARK(BM_InstantiateAndDestroyFiveObjects);

}  // namespace

BENCHMARK_MAIN();
