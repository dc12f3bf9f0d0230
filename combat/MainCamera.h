#pragma once
// Fits the main camera to the screen once, on creation, so that the whole
// background picture is visible: on a screen at least as wide (in
// proportion) as the background it fills the height, on a narrower screen
// the width. The arena is what the camera shows.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"

namespace driftwing {

class MainCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> background;  // set in the scene

  void OnCreate() override;
};

}  // namespace driftwing
