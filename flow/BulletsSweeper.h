#pragma once
// On the bullets container: every few seconds it frees the children that
// are switched off. A projectile is never used again once a hit or its life
// time has switched it off, and a level may last long; so they are freed
// along the way rather than only when the results screen clears the
// container.

#include "engine/Behaviour.h"

namespace driftwing {

class BulletsSweeper : public engine::Behaviour {
 public:
  float period = 5;  // seconds between sweeps

  void OnFrame(float dt) override;
  void HashState(engine::StateHasher& hasher) const override;

 private:
  float timeToSweep = 5;
};

}  // namespace driftwing
