#pragma once
// One input snapshot per frame, filled by the back-end before the frame runs
// (tests build them by hand). Positions are in pixels from the screen's
// top-left corner.

#include <glm/glm.hpp>

namespace engine {

// Escape is also Android's back key. Up, Down and Enter walk the buttons of
// a menu from a keyboard (UiEventSystem).
enum class Key { Escape, K, Up, Down, Enter, Count };

struct Input {
  bool mouseHeld[3] = {false, false, false};  // 0 left, 1 right, 2 middle
  int touchCount = 0;
  glm::vec2 firstTouch{0.0f};

  // The pointer (mouse or first touch) went down this frame at this position;
  // buttons take presses from here.
  bool pointerPressed = false;
  glm::vec2 pointerPosition{0.0f};

  bool keyDown[static_cast<int>(Key::Count)] = {};  // went down this frame
  bool keyUp[static_cast<int>(Key::Count)] = {};    // went up this frame

  bool MouseHeld(int button) const { return button >= 0 && button < 3 && mouseHeld[button]; }
  bool KeyDown(Key k) const { return keyDown[static_cast<int>(k)]; }
  bool KeyUp(Key k) const { return keyUp[static_cast<int>(k)]; }
};

}  // namespace engine
