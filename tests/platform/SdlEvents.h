#pragma once
// SDL events a test pushes into a window's queue, as the system would.

#include <SDL.h>

#include <glm/glm.hpp>

namespace testsupport {

// A mouse button going down or up (`type`) at `at`, in the window's pixels.
inline void PushMouseButton(SDL_Window* window, Uint32 type, Uint8 button, glm::vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = SDL_GetWindowID(window);
  e.button.button = button;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  SDL_PushEvent(&e);
}

}  // namespace testsupport
