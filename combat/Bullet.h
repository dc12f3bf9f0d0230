#pragma once
// A projectile: carries its damage and whom it may hurt, runs out of life
// when its template says so, and bursts into its hit effect on a hit or on
// touching a crash object (layer 10). Never reused: a burst or expired
// projectile stays inactive until the level's clean-up.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

namespace engine {
struct Contact;
}

namespace driftwing {

class Bullet : public engine::Behaviour {
 public:
  bool canDmgOnlyPlayer = false;  // hurts only the player's ship
  bool canNotDmgPlayer = false;   // cannot hurt the player's ship
  bool firedByPlayer = false;     // its hits sound as the player's (sound only)
  int dmg = 20;
  engine::Template explosion;                     // the hit effect
  float LifeTime = 5;                             // seconds left
  bool ShouldBeDeactivatedAfterLifeTime = false;  // whether LifeTime runs down

  int GetDmg() const { return dmg; }
  void SetDmg(int newDmg) { dmg = newDmg; }
  // Leaves the hit effect where the projectile is and switches it off.
  void Explode();

  void OnCreate() override;
  void OnFrame(float dt) override;
  void OnContact2D(const engine::Contact& contact) override;
  void HashState(engine::StateHasher& hasher) const override;

 private:
  engine::Ref<engine::SceneObject> bulletsContainer;
};

}  // namespace driftwing
