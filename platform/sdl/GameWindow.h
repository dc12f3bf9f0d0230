#pragma once
// Plays a scene in a window: portrait 540 × 960 by default, resizable,
// high-DPI aware, vsync when the renderer offers it. Each pass of the loop
// reads the events, runs the frames real time asks for (FramePacer) and shows
// one picture. Losing focus pauses the game under a veil (the settings'
// paused text), drawn once and again only when the window is exposed or
// resized; iconified or in the background, the paused game draws nothing.
// F11 toggles fullscreen.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/FramePacer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WindowSettings.h"

namespace engine {
class Scene;
}

namespace platform::sdl {

// The window and its loop, for RunWindow (and tests, which step it). Needs
// SdlLibraries with video.
class GameWindow {
 public:
  GameWindow(engine::Scene& scene, const WindowSettings& settings);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // The reason the window cannot be had, or empty.
  std::string Open();
  // Hands the scene this window's platform and loads it.
  void Start();
  // One pass of the loop: the events, the frames due, a picture. False once
  // the game should end.
  bool Step();
  // Until the next pass is worth making (vsync has waited already).
  void Wait() const;
  // Start, then Step and Wait until the end.
  void Run();

  // Paused while focus is lost, the window iconified or hidden, the app in
  // the background, or held by its owner.
  bool Paused() const { return focusLost_ || hidden_ || background_ || held_; }
  // The owner's own reason to pause, beside the window's (a web page held
  // sideways on a phone): paused as when focus is lost, until released, but
  // under a veil without the pause word (the owner shows its own).
  void Hold(bool on) { SetPauseReason(held_, on); }
  // Pictures shown so far.
  uint64_t Presented() const { return presented_; }
  SDL_Window* Window() const { return window_; }
  SdlPlatform& Platform() { return platform_; }

 private:
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void SetPauseReason(bool& reason, bool on);
  bool PictureDue();
  void ToggleFullscreen();
  void UpdateSizes();
  void RunDueFrames();
  void Draw();
  std::string PausedText() const;
  void DrawInSoftware();
  std::string OpenRenderer();
  bool FramesDone() const;

  engine::Scene& scene_;
  WindowSettings settings_;
  SdlPlatform platform_;
  SdlInput input_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // nullptr: painted in software
  SDL_Surface* staging_ = nullptr;    // for a window surface of another layout
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<SceneRenderer> picture_;
  FramePacer pacer_;
  bool vsync_ = false;
  bool focusLost_ = false, hidden_ = false, background_ = false, held_ = false;  // why paused
  bool veilDue_ = false;  // paused: the next pass shows a picture
  bool closed_ = false;
  uint64_t presented_ = 0;
  int64_t passNanos_ = 0;  // how long the last pass took
  int pixelWidth_ = 0, pixelHeight_ = 0;
};

}  // namespace platform::sdl
