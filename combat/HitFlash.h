#pragma once
// A hull that shows a hit on itself: its model's main colour jumps towards
// `flashColor` and eases back to its own over kFlashFrames, so a player in a
// crowded fight sees each hit land on the ship while the arena (the
// camera's view) stays still. Looks only: it moves, hits and times nothing.

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/MeshRenderer.h"
#include "engine/Ref.h"

namespace driftwing {

class HitFlash : public engine::Behaviour {
 public:
  // 0.15 s at the game's fixed 60 frames a second.
  static constexpr int kFlashFrames = 9;

  engine::Ref<engine::MeshRenderer> model;      // set by the scene
  engine::Color flashColor{1, 0.45f, 0.4f, 1};  // a hot red-white

  // Starts the flash afresh, at its full colour.
  void Flash();
  bool IsFlashing() const { return framesLeft > 0; }

  // Takes the model's colour as its own.
  void OnCreate() override;
  void OnFrame(float dt) override;
  // A hidden ship comes back in its own colour.
  void OnDisable() override;

 private:
  void Show();

  engine::Color ownColor;
  int framesLeft = 0;
};

}  // namespace driftwing
