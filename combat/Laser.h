#pragma once
// STAND-IN until the weapons issue: the laser's fields, which the ship's
// upgrades set, and its hidden beam. It does not fire yet: the weapons issue
// adds the per-frame timer, ActivateLaser (the ray cast and the strike) and
// the beam's damage per frame.
//
// The laser is a beam on the laser's fire point, a line of two points: on a
// fixed period it strikes the first object in front of the fire point and
// keeps striking, once per frame, while the beam stays on.

#include "engine/Behaviour.h"
#include "engine/LineRenderer.h"
#include "engine/Ref.h"

namespace driftwing {

class Laser : public engine::Behaviour {
 public:
  float timeToFire = 1.5f;      // seconds until the next shot
  float timeToFireMax = 1.5f;   // seconds between shots
  float timeToErase = 0.5f;     // seconds left before the beam goes off
  float timeToEraseMax = 0.5f;  // how long a beam stays on, seconds
  int dmg = 1;                  // damage per frame of a beam that strikes

  // Takes the line of its object, hides it, and keeps its ends in world
  // coordinates.
  void OnStart() override;

 private:
  engine::Ref<engine::LineRenderer> lineRenderer;
};

}  // namespace driftwing
