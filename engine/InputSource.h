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

// A source that plays in a person's stead (the bot) while the person's keys
// still work: it wraps the window's own source, asks it for every frame's
// snapshot, keeps only its keys (Escape, k, the menu keys) and fills the
// steering and the presses itself. Without a wrapped source there are no keys.
class StandIn : public InputSource {
 public:
  // The source whose keys pass through; nullptr: none. Not owned.
  void PassKeysOf(InputSource* keys) { keys_ = keys; }

 protected:
  // This frame's snapshot with the wrapped source's keys and nothing else.
  Input KeysOnly(const Scene& scene) {
    Input keys;
    if (!keys_) return keys;
    const Input person = keys_->NextFrame(scene);
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
      keys.keyDown[k] = person.keyDown[k];
      keys.keyUp[k] = person.keyUp[k];
    }
    return keys;
  }

 private:
  InputSource* keys_ = nullptr;
};

}  // namespace engine
