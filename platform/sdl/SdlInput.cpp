#include "platform/sdl/SdlInput.h"

#include <algorithm>

namespace platform::sdl {
namespace {

// SDL numbers buttons 1 left, 2 middle, 3 right; the game 0 left, 1 right, 2 middle.
int ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// The steering keys, by their slot in steering_: the first two hold mouse
// button 0, the others button 1.
int SteeringSlot(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: return 0;
    case SDLK_a: return 1;
    case SDLK_RIGHT: return 2;
    case SDLK_d: return 3;
    default: return -1;
  }
}

}  // namespace

void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  pixels_ = {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
  if (windowWidth > 0 && windowHeight > 0)
    pointScale_ = {pixels_.x / static_cast<float>(windowWidth),
                   pixels_.y / static_cast<float>(windowHeight)};
}

glm::vec2 SdlInput::FingerPixel(float x, float y) const { return glm::vec2(x, y) * pixels_; }

SdlInput::Finger* SdlInput::FindFinger(SDL_FingerID id) {
  auto it =
      std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

void SdlInput::Press(glm::vec2 position) {
  if (pending_.pointerPressed) return;  // the first press of a frame wins
  pending_.pointerPressed = true;
  pending_.pointerPosition = position;
}

void SdlInput::Key(SDL_Keycode key, bool down) {
  if (const int slot = SteeringSlot(key); slot >= 0) {
    steering_[slot] = down;
    return;
  }
  engine::Key k;
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: k = engine::Key::Escape; break;
    case SDLK_k: k = engine::Key::K; break;
    case SDLK_UP:
    case SDLK_w: k = engine::Key::Up; break;
    case SDLK_DOWN:
    case SDLK_s:
    case SDLK_TAB: k = engine::Key::Down; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: k = engine::Key::Enter; break;
    default: return;
  }
  (down ? pending_.keyDown : pending_.keyUp)[static_cast<int>(k)] = true;
}

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      const int index = ButtonIndex(event.button.button);
      if (index < 0) return;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      held_[index] = down;
      if (down && index == 0) Press(glm::vec2(event.button.x, event.button.y) * pointScale_);
      return;
    }
    case SDL_FINGERDOWN: {
      const glm::vec2 p = FingerPixel(event.tfinger.x, event.tfinger.y);
      if (Finger* f = FindFinger(event.tfinger.fingerId)) {
        f->position = p;
      } else {
        fingers_.push_back({event.tfinger.fingerId, p});
      }
      Press(p);
      return;
    }
    case SDL_FINGERMOTION:
      if (Finger* f = FindFinger(event.tfinger.fingerId))
        f->position = FingerPixel(event.tfinger.x, event.tfinger.y);
      return;
    case SDL_FINGERUP:
      std::erase_if(fingers_, [&](const Finger& f) { return f.id == event.tfinger.fingerId; });
      return;
    case SDL_KEYDOWN:
      if (event.key.repeat == 0) Key(event.key.keysym.sym, true);
      return;
    case SDL_KEYUP: Key(event.key.keysym.sym, false); return;
    default: return;
  }
}

engine::Input SdlInput::TakeFrame() {
  engine::Input frame = pending_;
  std::copy(std::begin(held_), std::end(held_), frame.mouseHeld);
  frame.mouseHeld[0] = frame.mouseHeld[0] || steering_[0] || steering_[1];
  frame.mouseHeld[1] = frame.mouseHeld[1] || steering_[2] || steering_[3];
  frame.touchCount = static_cast<int>(fingers_.size());
  frame.firstTouch = fingers_.empty() ? glm::vec2(0.0f) : fingers_.front().position;
  pending_ = engine::Input{};
  return frame;
}

void SdlInput::ReleaseAll() {
  std::fill(std::begin(held_), std::end(held_), false);
  std::fill(std::begin(steering_), std::end(steering_), false);
  fingers_.clear();
}

}  // namespace platform::sdl
