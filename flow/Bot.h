#pragma once
// A player for demos and whole-game runs: it presses the buttons a person
// would and steers the player's ship towards the nearest enemy. It writes
// the frame's input snapshot, so it must be the scene's first behaviour (the
// dispatch runs in creation order): everything after it sees its input.

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Input.h"

namespace driftwing {

class Bot : public engine::Behaviour {
 public:
  // Names of the buttons it presses when one is shown, in order of preference.
  std::vector<std::string> buttons{"StartButton"};
  int pressPeriodFrames = 30;  // a person takes a moment before each press
  float aimToleranceDegrees = 8;

  void OnFrame(float dt) override;

 private:
  void PressAButton(engine::Input& input) const;
  void Steer(engine::Input& input) const;
  int frame = 0;
};

}  // namespace driftwing
