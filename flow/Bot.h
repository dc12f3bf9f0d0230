#pragma once
// A player for demos and whole-game runs, as an input source: each frame it
// looks at the scene (its buttons and ships) and returns the snapshot a
// person would produce: a press on the next button it wants, and the mouse
// buttons held to steer the player's ship towards the nearest enemy.

#include <string>
#include <vector>

#include "engine/InputSource.h"

namespace driftwing {

class Bot : public engine::InputSource {
 public:
  // Names of the buttons it presses when one is shown, in order of preference.
  std::vector<std::string> buttons{"StartButton"};
  int pressPeriodFrames = 30;  // a person takes a moment before each press
  float aimToleranceDegrees = 8;

  engine::Input NextFrame(const engine::Scene& scene) override;

 private:
  void PressAButton(const engine::Scene& scene, engine::Input& input) const;
  void Steer(const engine::Scene& scene, engine::Input& input) const;
  int frame = 0;
};

}  // namespace driftwing
