#pragma once
// Fits the main camera to the screen on creation, so that the whole
// background picture is visible: on a screen at least as wide (in
// proportion) as the background it fills the height, on a narrower screen
// the width. The arena is what the camera shows. A window resized in play
// changes the screen: the camera is fitted again to the new one, so that a
// very tall window still shows the background's whole width.

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"

namespace driftwing {

class MainCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> background;  // set in the scene

  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  void Fit();

  engine::Ref<engine::Camera> camera;     // the main camera, found on creation
  int fittedWidth = 0, fittedHeight = 0;  // the screen it was fitted to
};

}  // namespace driftwing
