#pragma once
// What the fight benchmarks share: timing a warmed-up fight frame by frame,
// with the live projectiles counted outside the timing.

#include <benchmark/benchmark.h>

#include <cstddef>

#include "combat/Bullet.h"
#include "engine/Scene.h"

namespace driftwing::bench {

inline size_t LiveProjectiles(const engine::Scene& scene) { return scene.FindAll<Bullet>().size(); }

// Times one frame of `scene` per iteration; returns the live projectiles per
// frame, on average.
inline double TimeFrames(benchmark::State& state, engine::Scene& scene) {
  size_t live = 0, frames = 0;
  for (auto _ : state) {
    scene.RunFrame();
    state.PauseTiming();
    live += LiveProjectiles(scene);
    ++frames;
    state.ResumeTiming();
  }
  return frames > 0 ? static_cast<double>(live) / static_cast<double>(frames) : 0.0;
}

}  // namespace driftwing::bench
