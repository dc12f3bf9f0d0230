#pragma once
// A gun: a fire point aimed along its own up direction that fires a volley of
// projectiles on a fixed period, without any input, fanned out by a fixed
// table of angles.

#include <cstdint>
#include <span>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

namespace driftwing {

class ShipFire : public engine::Behaviour {
 public:
  engine::Template bulletPrefab;  // must carry a Bullet and a Rigidbody2D
  float timeToFire = 0.2f;        // seconds until the next volley
  float timeToFireMax = 0.2f;     // seconds between volleys
  float bulletForce = 5;          // launch impulse
  int dmg = 20;
  bool canDmgOnlyPlayer = false;
  bool canNotDmgPlayer = false;
  float bulletSize = 1;           // factor on the template's scale
  uint32_t bulletsFireCount = 1;  // projectiles per volley
  float bulletLifeTime = 5;       // seconds
  bool isBackSideGunner = false;  // use the rear turret's fan
  bool isPlayers = false;         // its volleys and hits sound as the player's (sound only)

  // The fan of a volley, degrees added to the fire point's rotation, in the
  // order the projectiles are created; empty for a count with no fan.
  static std::span<const float> VolleyAngles(uint32_t count, bool backSideGunner);

  void Fire();
  // A new projectile at the fire point, turned by `additionalDegrees`, scaled,
  // armed with this gun's damage, flags and life time, and launched.
  engine::SceneObject& InstantiateBullet(float additionalDegrees);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void HashState(engine::StateHasher& hasher) const override;

 private:
  engine::Ref<engine::SceneObject> bulletsContainer;
};

}  // namespace driftwing
