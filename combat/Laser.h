#pragma once
// A beam weapon on the laser's fire point, an object that also carries the
// beam, a line of two points. On a fixed period it strikes the first object
// in front of the fire point and then keeps striking, once per frame, while
// the beam stays on. A shot that finds nothing shows no beam and waits for
// the next period. Whatever it strikes first takes the damage: it knows no
// friend or foe.

#include "combat/FightNames.h"
#include "engine/Behaviour.h"
#include "engine/LineRenderer.h"
#include "engine/Physics2D.h"
#include "engine/Ref.h"

namespace driftwing {

class Laser : public engine::Behaviour {
 public:
  // What the beam's ray meets: everything but projectiles, which would
  // otherwise stop it a hair in front of the ship's own guns.
  static constexpr engine::Physics2D::LayerMask kRayLayers =
      engine::Physics2D::kAllLayers & ~(1u << kProjectileLayer);

  float timeToFire = 1.5f;      // seconds until the next shot
  float timeToFireMax = 1.5f;   // seconds between shots
  float timeToErase = 0.5f;     // seconds left before the beam goes off
  float timeToEraseMax = 0.5f;  // how long a beam stays on, seconds
  int dmg = 1;                  // damage per frame of a beam that strikes
  bool isPlayers = false;       // a beam's first strike sounds as the player's hit (sound only)

  // One strike: the ray from the fire point along its up direction; on a
  // hit, the beam drawn to it and shown, and the damage dealt. On a miss
  // nothing changes: the beam keeps its ends and stays shown or hidden.
  void ActivateLaser();
  bool IsBeamShown() const { return lineRenderer && lineRenderer->IsEnabled(); }

  // Takes the line of its object, hides it, and keeps its ends in world
  // coordinates.
  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  // The timers, the damage and whether the beam is on (it strikes every frame).
  void HashState(engine::StateHasher& hasher) const override;

 private:
  engine::Ref<engine::LineRenderer> lineRenderer;
};

}  // namespace driftwing
