/*
 * Blends the model's main colour by the share of flash frames left: Flash starts the countdown,
 * OnFrame runs it down and OnDisable ends it early.
 */
#include "combat/HitFlash.h"

#include "engine/RequiredLink.h"

namespace driftwing {

void HitFlash::OnCreate() {
  if (engine::RequireLink(*this, model, "model (set by the scene)"))
    ownColor = model->GetMaterial().MainColor();
}

void HitFlash::Flash() {
  if (!model) return;
  framesLeft = kFlashFrames;
  Show();
}

void HitFlash::OnFrame(float /*dt*/) {
  if (framesLeft == 0) return;
  --framesLeft;
  // Comes after the decrement, so the last step draws with 0 left and restores the model's own
  // colour.
  Show();
}

void HitFlash::OnDisable() {
  framesLeft = 0;
  Show();
}

void HitFlash::Show() {
  if (!model) return;
  // 9 frames left give 1, the full flash colour; 3 give a third of the way to it.
  const float t = static_cast<float>(framesLeft) / kFlashFrames;
  const auto mix = [t](float own, float flash) { return own + (flash - own) * t; };
  model->GetMaterial().SetMainColor({mix(ownColor.r, flashColor.r), mix(ownColor.g, flashColor.g),
                                     mix(ownColor.b, flashColor.b), ownColor.a});
}

}  // namespace driftwing
