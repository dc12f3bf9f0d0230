#pragma once
// A player for demos, whole-game runs and benchmarks, as an input source:
// each frame it looks at the scene and returns the snapshot a person would
// produce. It steers and presses only: in a window the person's keys pass
// through (engine::StandIn), so Escape still quits and k still shoots.
// Off gameplay it presses, after a moment, the button a person
// playing straight through would: start, a ship (the one asked for, else
// the first), the first upgrade offer, continue, and back to the menu at the
// end of a game; it leaves the tutorial, the settings, the ad offer and the
// exit alone. In gameplay it holds the mouse button that turns the player's
// ship towards its target, the shortest way round the wrapping edges and
// ahead of the target's motion where the bolts would meet it: a living base
// first (its death wins the level), else the nearest living enemy; it turns
// away once an enemy is so near that the ships would ram.
//
// Sparing the base, it never targets a base and never lets the main guns'
// line of fire cross one within the bolts' reach: it keeps its nose out of
// the arc of headings that would hit the base, turning the long way round
// rather than sweep through it, and waits at the arc's edge while its target
// is behind the base.

#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "combat/Arena.h"
#include "engine/InputSource.h"
#include "upgrades/ShipUpgrades.h"

namespace engine {
class Button;
}

namespace driftwing {

class PlayerInput;

class Bot : public engine::StandIn {
 public:
  // The starter ship it picks; empty: the one on the first ship button.
  std::optional<ShipUpgrades::StarterShip> ship;
  bool sparesBase = false;  // fights a base's ships, never the base
  int pressPeriodFrames = 30;  // a person takes a moment before each press
  float aimToleranceDegrees = 8;
  // Nearer than this (world units) it turns away rather than ram the enemy.
  float keepAwayDistance = 1.6f;
  // Sparing the base, also when one closes in so fast that it would be that
  // near within this (seconds): a crash would turn the ship round at the base.
  float keepAwaySeconds = 0.3f;
  // The player's bolts: an impulse of 4 on a mass of 0.5 for 1.2 s, from a
  // muzzle about 0.44 ahead of the ship's centre.
  float boltSpeed = 8;
  float boltReach = 10.1f;
  // How far off the base a line of fire must pass: its hit circle (0.28),
  // a bolt's (0.06) and the widest gun's offset from the nose line (0.22).
  float baseClearance = 0.56f;
  // Added to the arc kept clear round the base: the triple's 6-degree
  // splay and what a frame or two of turning and drifting moves it.
  float spareMarginDegrees = 14;
  // Within this of an edge (world units) the ship counts as already
  // wrapped round: a gun's reload is less than the time it takes to fly it.
  float wrapLookahead = 1.0f;
  // A ship this near (world units) may ram it within a gun's reload.
  float crashWatchDistance = 1.2f;

  engine::Input NextFrame(const engine::Scene& scene) override;

 private:
  // Headings counter-clockwise from the nose in steps of kHeadingStep
  // degrees: whether a bolt fired that way could hit the base.
  static constexpr int kHeadingSteps = 180;
  static constexpr float kHeadingStep = 360.0f / kHeadingSteps;
  // Degrees by which the way out it is turning may be longer and still kept.
  static constexpr float kKeepTurning = 30;
  using HeadingMask = std::array<bool, kHeadingSteps>;

  // What it steers at: the way to it and its velocity.
  struct Target {
    glm::vec2 offset;
    glm::vec2 velocity;
  };

  void PressAButton(const engine::Scene& scene, engine::Input& input) const;
  const engine::Button* ButtonToPress(const engine::Scene& scene) const;
  bool IsTheShip(const engine::Button& button) const;
  void Steer(const engine::Scene& scene, engine::Input& input) const;
  std::optional<Target> ChooseTarget(const engine::Scene& scene, glm::vec2 at) const;
  bool TooNear(const Target& target, glm::vec2 velocity) const;
  glm::vec2 AimPoint(const Target& target) const;
  // The turn (degrees, counter-clockwise positive) that heads for `wanted`
  // without sweeping the nose through the base's arc; 0 for none.
  float SpareTheBase(const engine::Scene& scene, const PlayerInput& player, float wanted) const;
  HeadingMask BlockedHeadings(const std::vector<glm::vec2>& images, glm::vec2 at,
                              glm::vec2 nose) const;
  // The living base's position, and its images beyond the edges the ship is
  // about to wrap at; empty without a living base.
  std::vector<glm::vec2> BaseImages(const engine::Scene& scene, glm::vec2 at) const;
  // The distance to the nearest living enemy ship, the shortest way round.
  float NearestShip(const ArenaHalfSize& arena, glm::vec2 at) const;
  int frame = 0;
};

}  // namespace driftwing
