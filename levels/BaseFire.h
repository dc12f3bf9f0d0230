#pragma once
// A base's gun: it turns towards the player's ship and, on a fixed period,
// fires a small red projectile, but only while its muzzle (its up direction)
// points below the horizontal. A shot that falls due while it points
// elsewhere is skipped.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

namespace driftwing {

class BaseFire : public engine::Behaviour {
 public:
  engine::Template bulletPrefab;  // carries a Bullet, a sprite and a Rigidbody2D
  float timeToFireMax = 0.5f;     // seconds between shots
  float bulletForce = 2;          // launch impulse
  int dmg = 100;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void HashState(engine::StateHasher& hasher) const override;

 private:
  void Aim(float dt);
  void Fire();

  engine::Ref<engine::SceneObject> bulletsContainer;
  engine::Ref<engine::SceneObject> playerTransform;
  float timeToFire = 0.5f;  // seconds until the next shot is due
};

}  // namespace driftwing
