#pragma once
// The back key and quitting. When Escape (Android's back key) is released:
// on Android the app goes to the background and keeps its state; elsewhere
// the game quits, after the click.

#include "engine/Behaviour.h"

namespace driftwing {

class Exit : public engine::Behaviour {
 public:
  void OnFrame(float dt) override;
  // The main menu's exit button: the click, then the application quits.
  void ExitGame();
};

}  // namespace driftwing
