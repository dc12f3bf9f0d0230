#pragma once
// Where each frame's input snapshot comes from: the window's events, the bot,
// a script or the monkey. The scene asks its one source for the snapshot
// before every frame (Scene::RunFrame, step 0), and every behaviour reads
// that same snapshot; no behaviour writes input. A run is therefore its seed
// plus the snapshots its source returned.

#include "engine/Input.h"

namespace engine {

class Scene;

class InputSource {
 public:
  virtual ~InputSource() = default;

  // The snapshot for the frame `scene` is about to run. Called exactly once
  // per frame; a source may read the scene (what is on screen) but not
  // change it.
  virtual Input NextFrame(const Scene& scene) = 0;
};

// A source filled by hand (tests): returns what was set, then keeps what is
// held and clears the edges (presses and keys reach exactly one frame).
class ManualInput : public InputSource {
 public:
  Input next;

  Input NextFrame(const Scene&) override {
    Input frame = next;
    next.pointerPressed = false;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) next.keyDown[k] = next.keyUp[k] = false;
    return frame;
  }
};

}  // namespace engine
