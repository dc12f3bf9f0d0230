#pragma once
// How the game's window is opened, and the call that plays in it. Kept free
// of SDL's headers for the program's sake.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/FramePacer.h"
#include "platform/sdl/Fonts.h"

namespace engine {
class FrameGate;
class StandIn;
class Scene;
}  // namespace engine

namespace platform::sdl {

struct WindowSettings {
  int width = 540, height = 960;  // window points
  std::string fontPath = kDefaultFontPath;
  int64_t maxFrames = -1;  // quit after this many frames; -1: play on
  // Who steers and presses in the person's stead (the bot), the window's
  // keys passing through to it; nullptr: the window's own mouse, touch and
  // keys. Not owned.
  engine::StandIn* standIn = nullptr;
  // Asked in every frame whether the game's part runs (Scene::RunFrame); the
  // game's own, which a video over the game holds. Not owned; nullptr: none.
  engine::FrameGate* gate = nullptr;
  // The word written over the paused game, asked whenever the veil is drawn,
  // so that it follows the game's language; none: the veil alone.
  std::function<std::string()> pausedText;
  // Told after every frame has run, with the scene as that frame left it
  // (a recording reads the snapshot the frame took); none: nobody.
  std::function<void(const engine::Scene&)> frameRan;
  // The loop's clock in nanoseconds, never going back; tests drive their own.
  std::function<int64_t()> clock = SteadyClockNanos;
  // The audio device opened only when the owner asks (OpenAudioDevice on
  // the platform's mixer: a web page, at the first tap, which is when a
  // browser lets it sound); sounds started before then wait in the mixer.
  bool audioDeviceLater = false;
};

// Opens the window, loads `scene` (built, not loaded) and plays it until the
// game quits or the window is closed. Returns the exit code: 0, or 1 when no
// window, renderer or font could be had (the reason is printed).
int RunWindow(engine::Scene& scene, const WindowSettings& settings);

}  // namespace platform::sdl
