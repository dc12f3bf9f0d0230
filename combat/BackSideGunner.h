#pragma once
// The back-side gunner's turret, the object that carries the rear gun's fire
// point: every frame it turns smoothly towards the nearest living enemy of
// the level, so the gun fires at it. With every enemy dead, or none, it is
// left alone and keeps its place on the ship.

#include <glm/glm.hpp>

#include "engine/Behaviour.h"

namespace driftwing {

class BackSideGunner : public engine::Behaviour {
 public:
  static constexpr float kTurnRate = 6;  // share of the remaining angle closed per second

  // Turns the turret's up direction a 6 × dt share of the way towards the
  // world point `target` (x and y).
  void RotateTowards(glm::vec2 target);

  void OnFrame(float dt) override;
};

}  // namespace driftwing
