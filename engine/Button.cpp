#include "engine/Button.h"

#include <algorithm>

namespace engine {

void Button::Press() {
  flash_ = kPressFlashSeconds;
  if (action_) action_();
}

void Button::OnFrame(float dt) { flash_ = std::max(0.0f, flash_ - dt); }

}  // namespace engine
