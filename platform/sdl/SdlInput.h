#pragma once
// Turns SDL events into the engine's per-frame Input snapshot. Mouse events
// that SDL makes up from touches (mouse id SDL_TOUCH_MOUSEID) are ignored, or
// every touch would count twice. Positions are in drawable pixels from the
// top-left: mouse coordinates are scaled from window points (they differ on
// high-DPI screens) and finger positions from SDL's 0..1. On a keyboard,
// Left or A holds mouse button 0 and Right or D button 1, so the game's own
// steering rule serves; Up or W, Down, S or Tab, and Enter or Space walk the
// menus' buttons; Escape is the back key. A game controller does the same:
// the left stick (past a dead zone) or the d-pad's left and right steer, the
// d-pad's up and down walk the menus, A presses, and B or Back is the back key.

#include <SDL.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/Input.h"
#include "engine/InputSource.h"

namespace platform::sdl {

class SdlInput : public engine::InputSource {
 public:
  SdlInput() = default;
  // Closes the controllers it opened (those SDL still has open).
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // The window's size in points and its drawable's size in pixels.
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  void Handle(const SDL_Event& event);
  // The snapshot for the next frame: what is held now, plus what went down
  // or up since the last snapshot (each press reaches exactly one frame).
  engine::Input TakeFrame();
  engine::Input NextFrame(const engine::Scene&) override { return TakeFrame(); }
  // Forgets everything held (focus lost: the button-up may never arrive).
  void ReleaseAll();

  // How far the stick must lean, of SDL's 32767, to steer: about a quarter
  // of its travel, so a worn stick at rest never steers.
  static constexpr int kStickDeadZone = 8000;

 private:
  struct Finger {
    SDL_FingerID id;
    glm::vec2 position;
  };

  void Press(glm::vec2 position);
  void Key(SDL_Keycode key, bool down);
  void Tap(engine::Key key, bool down);
  void PadButton(Uint8 button, bool down);
  void PadStick(Sint16 value);
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID id);
  glm::vec2 FingerPixel(float x, float y) const;
  Finger* FindFinger(SDL_FingerID id);

  engine::Input pending_;  // the edges gathered for the next frame
  bool held_[3] = {false, false, false};
  // Per side (0 left: mouse button 0; 1 right: button 1), a bit for each
  // thing holding it: its keys, the d-pad, the stick.
  unsigned steering_[2] = {0, 0};
  std::vector<SDL_JoystickID> controllers_;  // the ones opened, by instance id
  std::vector<Finger> fingers_;              // in the order they touched
  glm::vec2 pointScale_{1.0f};               // pixels per window point
  glm::vec2 pixels_{540.0f, 960.0f};
};

}  // namespace platform::sdl
