#pragma once
// The base of everything that can be damaged: ships and, later, enemy bases.

#include "engine/Behaviour.h"

namespace driftwing {

class AliveBehaviour : public engine::Behaviour {
 public:
  // Not virtual on purpose: no kind of target answers differently, and a
  // target that is also an enemy of the level implements that interface's
  // IsDead by forwarding here.
  bool IsDead() const { return isDead; }
  // Alive again.
  virtual void Restart();
  // A hit of `dmg` points; `isDeadly` asks for destruction when the hit is
  // larger than what protects the target.
  virtual void TakeDmg(int dmg, bool isDeadly) = 0;

  // A debug run's target: hits land as ever, but the death step is skipped.
  bool immortal = false;

 protected:
  bool isDead = false;
};

}  // namespace driftwing
