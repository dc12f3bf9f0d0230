/*
 * Both ways to run a scene share one loop, which runs frames back to back without waiting and then
 * sums up the scene it leaves.
 */
#include "platform/headless/HeadlessRun.h"

#include <chrono>

#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "platform/headless/HeadlessPlatform.h"

namespace platform::headless {

RunStats RunHeadless(engine::Scene& scene, int64_t frames, HeadlessPlatform* platform,
                     engine::FrameGate* gate) {
  int64_t asked = 0;
  // With frames = 3, asked passes at 0, 1 and 2 and ends the run at 3; zero or less runs none.
  return RunHeadlessWhile(scene, [&] { return asked++ < frames; }, platform, gate);
}

RunStats RunHeadlessWhile(engine::Scene& scene, const std::function<bool()>& frameDue,
                          HeadlessPlatform* platform, engine::FrameGate* gate) {
  const auto begin = std::chrono::steady_clock::now();
  if (platform) scene.SetPlatform(platform);
  scene.Load();
  int64_t done = 0;
  // Quit is tested first, so frameDue is not called again once the game has asked to quit.
  while (!scene.GetPlatform().QuitRequested() && frameDue()) {
    scene.RunFrame(gate);
    ++done;
    if (platform) platform->Present();
  }
  // The time taken includes Load, but not the hashing below.
  const auto end = std::chrono::steady_clock::now();

  RunStats stats;
  stats.frames = done;
  stats.simSeconds = static_cast<double>(done) / engine::kFramesPerSecond;
  stats.wallSeconds = std::chrono::duration<double>(end - begin).count();
  stats.objects = scene.ObjectCount();
  stats.objectsPeak = scene.ObjectPeak();
  stats.stateHash = engine::StateHasher::OfScene(scene);
  stats.quit = scene.GetPlatform().QuitRequested();
  return stats;
}

}  // namespace platform::headless
