// An hour of the whole game as `driftwing --headless --bot --frames 216000
// --seed 1` plays it: the main scene, the bot through the menus and the
// fights, 216,000 frames of 1/60 s. The budget: 20 s of wall time (180
// times real time) and 40 MB of memory at the peak. Reported: the wall time,
// the process's peak resident memory (`peak_rss_mb`, the benchmark library
// included), the levels won, the deaths and the most objects alive at once.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "drive/Bot.h"
#include "drive/SceneDump.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "scene/MainScene.h"

namespace {

constexpr int64_t kHour = 216'000;

void BM_BotPlaysAnHour(benchmark::State& state) {
  for (auto _ : state) {
    driftwing::Bot bot;
    platform::headless::HeadlessPlatform platform;
    engine::Scene scene;
    scene.Random().Seed(1);
    scene.SetInputSource(&bot);
    engine::FrameGate& gate = driftwing::BuildMainScene(scene);
    const platform::headless::RunStats stats =
        platform::headless::RunHeadless(scene, kHour, &platform, &gate);
    const driftwing::SessionReport session = driftwing::ReportSession();
    state.counters["levels_won"] = session.levelsWon;
    state.counters["deaths"] = session.deaths;
    state.counters["objects_peak"] = static_cast<double>(stats.objectsPeak);
    scene.SetPlatform(nullptr);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BotPlaysAnHour)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
