/*
 * Sizes the main camera so that the whole background sprite is in view, on creation and again on a
 * frame where the screen's size differs from the one last fitted.
 */
#include "combat/MainCamera.h"

#include "engine/Camera.h"
#include "engine/Scene.h"

namespace driftwing {

void MainCamera::OnCreate() { Fit(); }

void MainCamera::OnFrame(float /*dt*/) {
  const engine::Screen& screen = GetScene().GetScreen();
  if (screen.width != fittedWidth || screen.height != fittedHeight) Fit();
}

void MainCamera::Fit() {
  engine::Camera* camera = engine::Camera::Main(GetScene());
  if (!camera || !background) return;
  fittedWidth = GetScene().GetScreen().width;
  fittedHeight = GetScene().GetScreen().height;
  const float rs = GetScene().GetScreen().Aspect();
  const engine::Bounds bounds = background->WorldBounds();
  const float bw = bounds.size.x, bh = bounds.size.y;
  const float rb = bw / bh;
  if (rs >= rb) {
    camera->SetOrthographicSize(bh * 0.5f);
  } else {
    // The half-height at which the view is as wide as the background: 10 by 10 on a screen of
    // aspect 0.5 gives 1 / 0.5 * 10 * 0.5 = 10.
    camera->SetOrthographicSize(rb / rs * bh * 0.5f);
  }
}

}  // namespace driftwing
