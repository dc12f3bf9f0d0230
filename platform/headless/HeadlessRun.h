#pragma once
// The headless back-end's frame loop: no window, no sound, frames of exactly
// kFrameSeconds as fast as the machine runs them.

#include <cstddef>
#include <cstdint>

namespace engine {
class Scene;
}

namespace platform::headless {

struct RunStats {
  int64_t frames = 0;
  double simSeconds = 0.0;   // frames × the fixed frame time
  double wallSeconds = 0.0;  // real time the frames took
  size_t objects = 0;        // objects alive at the end
  size_t objectsPeak = 0;    // most objects alive at once
};

// Loads the scene if needed and runs `frames` frames.
RunStats RunHeadless(engine::Scene& scene, int64_t frames);

}  // namespace platform::headless
