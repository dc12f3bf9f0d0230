#pragma once
// The headless back-end's frame loop: no window, no sound, frames of exactly
// kFrameSeconds as fast as the machine runs them.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {
class FrameGate;
class Scene;
}  // namespace engine

namespace platform::headless {

class HeadlessPlatform;

struct RunStats {
  int64_t frames = 0;
  double simSeconds = 0.0;   // frames × the fixed frame time
  double wallSeconds = 0.0;  // real time the frames took
  size_t objects = 0;        // objects alive at the end
  size_t objectsPeak = 0;    // most objects alive at once
  uint64_t stateHash = 0;    // of the scene at the end (engine/StateHasher.h)
  bool quit = false;         // the game asked to quit, ending the run
};

// Loads the scene if needed and runs `frames` frames, fewer if the game asks
// to quit. With a platform, the scene uses it and it is presented after every
// frame (recording texts and sounds). Every frame is handed `gate` (the
// game's, which a video over the game holds; nullptr: none).
RunStats RunHeadless(engine::Scene& scene, int64_t frames, HeadlessPlatform* platform = nullptr,
                     engine::FrameGate* gate = nullptr);
// The same, for as long as `frameDue` (asked before every frame) says.
RunStats RunHeadlessWhile(engine::Scene& scene, const std::function<bool()>& frameDue,
                          HeadlessPlatform* platform = nullptr, engine::FrameGate* gate = nullptr);

}  // namespace platform::headless
