/*
 * Sets the camera's orthographic size from the background's bounds once at creation, then compares
 * the screen with the last fitted size each frame and refits only on a change.
 */
#include "view/MainCamera.h"

#include "engine/Camera.h"
#include "engine/RequiredLink.h"
#include "engine/Scene.h"

namespace driftwing {

void MainCamera::OnCreate() {
  camera = engine::Camera::Main(GetScene());
  engine::RequireLink(*this, camera, "the main camera");
  engine::RequireLink(*this, background, "background (set by the scene)");
  if (IsEnabled()) Fit();  // switched off when either is missing
}

void MainCamera::OnFrame(float /*dt*/) {
  const engine::Screen& screen = GetScene().GetScreen();
  if (screen.width != fittedWidth || screen.height != fittedHeight) Fit();
}

void MainCamera::Fit() {
  fittedWidth = GetScene().GetScreen().width;
  fittedHeight = GetScene().GetScreen().height;
  const float rs = GetScene().GetScreen().Aspect();
  const engine::Bounds bounds = background->WorldBounds();
  const float bw = bounds.size.x, bh = bounds.size.y;
  const float rb = bw / bh;
  if (rs >= rb) {
    camera->SetOrthographicSize(bh * 0.5f);
  } else {
    // Half the view's height: a 16 x 10 background on a screen of aspect 0.8 gives 1.6 / 0.8 * 5 =
    // 10, so the view is 20 high and 20 * 0.8 = 16 wide.
    camera->SetOrthographicSize(rb / rs * bh * 0.5f);
  }
}

}  // namespace driftwing
