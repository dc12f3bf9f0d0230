// Heap allocations of a steady fight: the level-100 fight of bench_level
// (nobody dies, so it stays this heavy), warmed up, then a minute of frames,
// each frame's allocations counted around its RunFrame alone (the
// benchmark's own bookkeeping stays out). Counters: allocations per frame on
// average, the most in one frame, and the share of frames that allocate.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench/AllocCounter.h"
#include "bench/Level100Fight.h"
#include "engine/Scene.h"

namespace {

constexpr int kWarmUpFrames = 1200;  // as bench_level: the fire has levelled off
constexpr int kMinuteFrames = 3600;

void BM_Level100AllocationsPerFrame(benchmark::State& state) {
  if (!driftwing::bench::Counting()) {
    state.SkipWithError("allocations are counted only on glibc without a sanitizer");
    return;
  }
  engine::Scene scene;
  driftwing::bench::MakeLevel100(scene, kWarmUpFrames);
  uint64_t total = 0, most = 0, allocating = 0, frames = 0;
  for (auto _ : state) {
    const uint64_t before = driftwing::bench::Allocations();
    scene.RunFrame();
    const uint64_t made = driftwing::bench::Allocations() - before;
    total += made;
    most = std::max(most, made);
    allocating += made > 0 ? 1 : 0;
    ++frames;
  }
  const auto perFrame = [frames](uint64_t n) {
    return static_cast<double>(n) / static_cast<double>(std::max<uint64_t>(frames, 1));
  };
  state.counters["allocs_per_frame"] = perFrame(total);
  state.counters["max_in_a_frame"] = static_cast<double>(most);
  state.counters["frames_allocating"] = perFrame(allocating);
}
BENCHMARK(BM_Level100AllocationsPerFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMinuteFrames);

}  // namespace

BENCHMARK_MAIN();
