#include "platform/headless/HeadlessRun.h"

#include <chrono>

#include "engine/Scene.h"

namespace platform::headless {

RunStats RunHeadless(engine::Scene& scene, int64_t frames) {
  const auto begin = std::chrono::steady_clock::now();
  scene.Load();
  for (int64_t i = 0; i < frames; ++i) scene.RunFrame();
  const auto end = std::chrono::steady_clock::now();

  RunStats stats;
  stats.frames = frames;
  stats.simSeconds = static_cast<double>(frames) / engine::kFramesPerSecond;
  stats.wallSeconds = std::chrono::duration<double>(end - begin).count();
  stats.objects = scene.ObjectCount();
  stats.objectsPeak = scene.ObjectPeak();
  return stats;
}

}  // namespace platform::headless
