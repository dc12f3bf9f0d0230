/*
 * Runs a button's action and times the highlight that follows a press.
 */
#include "engine/Button.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

void Button::Press() {
  flash_ = kPressFlashSeconds;
  if (action_) action_();
}

float Button::PressHighlight() const {
  // With 0.06 s left the flash gives 0.4, so a focused button shows 0.5.
  return std::max(flash_ / kPressFlashSeconds, focused_ ? kFocusHighlight : 0.0f);
}

void Button::LogTargetGone() const {
  GetScene().Log().Warning("button " + Object().Name() +
                           ": its target is gone; the press does nothing");
}

void Button::OnFrame(float dt) { flash_ = std::max(0.0f, flash_ - dt); }

}  // namespace engine
