#pragma once
// A player for demos, whole-game runs and benchmarks, as an input source:
// each frame it looks at the scene and returns the snapshot a person would
// produce. Off gameplay it presses, after a moment, the button a person
// playing straight through would: start, a ship (the one asked for, else
// the first), the first upgrade offer, continue, and back to the menu at the
// end of a game; it leaves the tutorial, the settings, the ad offer and the
// exit alone. In gameplay it holds the mouse button that turns the player's
// ship towards the nearest living enemy, or away from it when it comes so
// near that the ships would ram.

#include <optional>

#include "engine/InputSource.h"
#include "upgrades/ShipUpgrades.h"

namespace engine {
class Button;
}

namespace driftwing {

class Bot : public engine::InputSource {
 public:
  // The starter ship it picks; empty: the one on the first ship button.
  std::optional<ShipUpgrades::StarterShip> ship;
  int pressPeriodFrames = 30;  // a person takes a moment before each press
  float aimToleranceDegrees = 8;
  // Nearer than this (world units) it turns away rather than ram the enemy.
  float keepAwayDistance = 1.6f;

  engine::Input NextFrame(const engine::Scene& scene) override;

 private:
  void PressAButton(const engine::Scene& scene, engine::Input& input) const;
  const engine::Button* ButtonToPress(const engine::Scene& scene) const;
  bool IsTheShip(const engine::Button& button) const;
  void Steer(engine::Input& input) const;
  int frame = 0;
};

}  // namespace driftwing
