#pragma once
// Plays a scene in a window: portrait 540 × 960 by default, resizable,
// high-DPI aware, vsync when the renderer offers it. Each pass of the loop
// reads the events, runs the frames real time asks for (FramePacer) and shows
// one picture. Losing focus (or going to the background) pauses the game
// under a veil until focus returns; F11 toggles fullscreen.

#include <cstdint>
#include <string>

#include "platform/sdl/Fonts.h"

namespace engine {
class Scene;
}

namespace platform::sdl {

struct WindowSettings {
  int width = 540, height = 960;  // window points
  std::string fontPath = kDefaultFontPath;
  int64_t maxFrames = -1;  // quit after this many frames; -1: play on
};

// Opens the window, loads `scene` (built, not loaded) and plays it until the
// game quits or the window is closed. Returns the exit code: 0, or 1 when no
// window, renderer or font could be had (the reason is printed).
int RunWindow(engine::Scene& scene, const WindowSettings& settings);

}  // namespace platform::sdl
