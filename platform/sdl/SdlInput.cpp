/*
 * Gathers SDL events between frames and hands them over as one snapshot. Handle sorts each event
 * into two kinds of state: edges such as a press or a menu key go into pending_, while held
 * buttons, steering bits and fingers stay until an event or ReleaseAll ends them. TakeFrame joins
 * the two and clears only the edges, so a held button shows in frame after frame. Positions are
 * converted as events arrive, with the sizes last given to SetSizes.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace platform::sdl {
namespace {

// SDL numbers buttons 1 left, 2 middle, 3 right; the game 0 left, 1 right, 2 middle.
int ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Handle drops a button with this answer, so an extra mouse button never indexes past the
    // three slots of held_.
    default: return -1;
  }
}

// What holds a steering side: one bit each in steering_.
constexpr unsigned kArrowKey = 1, kLetterKey = 2, kPad = 4, kStick = 8;

struct Steer {
  int side;  // -1: not a steering key
  unsigned holder;
};

// The steering keys: Left and A the left side, Right and D the right.
Steer SteeringKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: return {0, kArrowKey};
    case SDLK_a: return {0, kLetterKey};
    case SDLK_RIGHT: return {1, kArrowKey};
    case SDLK_d: return {1, kLetterKey};
    default: return {-1, 0};
  }
}

// Each holder owns one bit, so letting go of one leaves the others steering: with Left and A both
// down the side is 1 | 2 = 3, and releasing A leaves 1, still held.
void Hold(unsigned& side, unsigned holder, bool down) {
  side = down ? side | holder : side & ~holder;
}

}  // namespace

void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  pixels_ = {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
  // A window without a size keeps the earlier scale instead of dividing by zero. A 540-point width
  // over 1080 pixels gives 2, so a click at x = 100 lands on pixel 200.
  if (windowWidth > 0 && windowHeight > 0)
    pointScale_ = {pixels_.x / static_cast<float>(windowWidth),
                   pixels_.y / static_cast<float>(windowHeight)};
}

glm::vec2 SdlInput::FingerPixel(float x, float y) const { return glm::vec2(x, y) * pixels_; }

// The pointer leads into fingers_ and holds only until a finger is added or removed.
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

SdlInput::~SdlInput() {
  for (SDL_JoystickID id : controllers_)
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id))
      SDL_GameControllerClose(pad);
}

// Down and up are separate flags, so a key pressed and released within one frame still reports
// both.
void SdlInput::Tap(engine::Key key, bool down) {
  (down ? pending_.keyDown : pending_.keyUp)[static_cast<int>(key)] = true;
}

void SdlInput::Key(SDL_Keycode key, bool down) {
  // Steering keys end here: they change only what is held and never set a menu key's edge.
  if (const Steer steer = SteeringKey(key); steer.side >= 0) {
    Hold(steering_[steer.side], steer.holder, down);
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
  Tap(k, down);
}

void SdlInput::PadButton(Uint8 button, bool down) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Hold(steering_[0], kPad, down);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Hold(steering_[1], kPad, down);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Tap(engine::Key::Up, down);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Tap(engine::Key::Down, down);
    case SDL_CONTROLLER_BUTTON_A: return Tap(engine::Key::Enter, down);
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return Tap(engine::Key::Escape, down);
    default: return;
  }
}

// Every reading sets both sides, so a jump from -20000 to 20000 releases left and holds right in
// one call. At exactly 8000 or -8000 neither side is held.
void SdlInput::PadStick(Sint16 value) {
  Hold(steering_[0], kStick, value < -kStickDeadZone);
  Hold(steering_[1], kStick, value > kStickDeadZone);
}

void SdlInput::OpenController(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    engine::Log::Process().Warning(std::string("cannot open a game controller: ") + SDL_GetError());
    return;
  }
  // The instance id stays with a controller while it is connected, whereas a device index can
  // shift as others come and go.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (std::find(controllers_.begin(), controllers_.end(), id) != controllers_.end()) {
    SDL_GameControllerClose(pad);  // already open: SDL counted a second reference
    return;
  }
  controllers_.push_back(id);
  const char* name = SDL_GameControllerName(pad);
  engine::Log::Process().Info(std::string("game controller: ") + (name ? name : "unnamed"));
}

// SDL itself lets go of what an unplugged controller held (its axes to the
// middle, its buttons up) before it says the controller is gone.
void SdlInput::CloseController(SDL_JoystickID id) {
  const auto it = std::find(controllers_.begin(), controllers_.end(), id);
  if (it == controllers_.end()) return;
  controllers_.erase(it);
  if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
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
      // A finger already listed is moved, not added again, which would raise touchCount and leave
      // a stale entry behind.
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
      // Erasing keeps the order of the rest, so when the first finger lifts, the next oldest
      // becomes firstTouch.
      std::erase_if(fingers_, [&](const Finger& f) { return f.id == event.tfinger.fingerId; });
      return;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, or a key kept down would tap again and again.
      if (event.key.repeat == 0) Key(event.key.keysym.sym, true);
      return;
    case SDL_KEYUP: Key(event.key.keysym.sym, false); return;
    // SDL puts a device index in `which` when a controller is added, but an instance id when it is
    // removed.
    case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which); return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      PadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) PadStick(event.caxis.value);
      return;
    default: return;
  }
}

engine::Input SdlInput::TakeFrame() {
  engine::Input frame = pending_;
  std::copy(std::begin(held_), std::end(held_), frame.mouseHeld);
  // Steering is merged into the copy, not into held_, so releasing a key cannot undo a mouse
  // button that is still down.
  frame.mouseHeld[0] = frame.mouseHeld[0] || steering_[0] != 0;
  frame.mouseHeld[1] = frame.mouseHeld[1] || steering_[1] != 0;
  frame.touchCount = static_cast<int>(fingers_.size());
  frame.firstTouch = fingers_.empty() ? glm::vec2(0.0f) : fingers_.front().position;
  pending_ = engine::Input{};
  return frame;
}

// Edges in pending_ stay and reach the next frame. Later motion of a forgotten finger is ignored,
// since FindFinger no longer knows its id.
void SdlInput::ReleaseAll() {
  std::fill(std::begin(held_), std::end(held_), false);
  std::fill(std::begin(steering_), std::end(steering_), 0u);
  fingers_.clear();
}

}  // namespace platform::sdl
