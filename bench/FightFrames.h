#pragma once
// What the fight benchmarks share: timing a warmed-up fight frame by frame,
// with the live projectiles counted outside the timing, and against bare
// Box2D stepping a copy of the same bodies.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

#include "combat/Bullet.h"
#include "bench/BareWorld.h"
#include "engine/Scene.h"
#include "engine/Time.h"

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

// The bare copy is made again from the game's world every this many frames,
// so that both hold the same bodies (the game fires and frees projectiles,
// the copy does not); the copy's first step after each, which finds every
// pair anew, is not timed.
constexpr int kFramesPerCopy = 10;

// Times one frame of `scene` per iteration and, beside it, one step of bare
// Box2D on a copy of the same bodies (engine/BareWorld.h) made at the same
// frame. Counters: frame_us and bare_box2d_us (means), their ratio, and the
// live projectiles per frame.
inline void TimeFramesAgainstBareBox2D(benchmark::State& state, engine::Scene& scene) {
  using Clock = std::chrono::steady_clock;
  using Micro = std::chrono::duration<double, std::micro>;
  BareWorld bare;
  double frameUs = 0, bareUs = 0;
  size_t frames = 0, bareSteps = 0, live = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const bool fresh = frames % kFramesPerCopy == 0;
    if (fresh) bare.CopyFrom(scene.Physics());
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    scene.RunFrame();
    const Clock::time_point framed = Clock::now();
    state.PauseTiming();
    frameUs += Micro(framed - start).count();
    const Clock::time_point bareStart = Clock::now();
    bare.Step(engine::kFrameSeconds);
    const Clock::time_point bareEnd = Clock::now();
    if (!fresh) {
      bareUs += Micro(bareEnd - bareStart).count();
      ++bareSteps;
    }
    live += LiveProjectiles(scene);
    ++frames;
    state.ResumeTiming();
  }
  if (frames == 0 || bareSteps == 0) return;
  const double frame = frameUs / static_cast<double>(frames);
  const double bareStep = bareUs / static_cast<double>(bareSteps);
  state.counters["frame_us"] = frame;
  state.counters["bare_box2d_us"] = bareStep;
  state.counters["ratio"] = frame / bareStep;
  state.counters["live_projectiles"] = static_cast<double>(live) / static_cast<double>(frames);
}

}  // namespace driftwing::bench
