/*
 * Fires volleys on a countdown. When the timer runs out, the fan for the projectile count is
 * looked up and the template is copied once per angle; each copy is scaled, armed with the gun's
 * values and pushed off along its own up direction. The copies share one container, found by name
 * on creation.
 */
#include "combat/ShipFire.h"

#include <array>

#include "combat/Bullet.h"
#include "combat/FightNames.h"
#include "combat/FightSound.h"
#include "engine/RequiredLink.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"

namespace driftwing {

namespace {

// Fans by projectile count, for an ordinary gun and for the rear turret.
constexpr std::array<float, 1> kOne{0};
// Degrees about z, so this pair flies 12 degrees apart.
constexpr std::array<float, 2> kTwo{6, -6};
constexpr std::array<float, 3> kThree{12, 0, -12};
constexpr std::array<float, 2> kRearTwo{-5, 5};
constexpr std::array<float, 3> kRearThree{8, 0, -8};
constexpr std::array<float, 6> kRearSix{-10, -6, -2, 2, 6, 10};
constexpr std::array<float, 9> kRearNine{-16, -12, -8, -4, 0, 4, 8, 12, 16};

}  // namespace

std::span<const float> ShipFire::VolleyAngles(uint32_t count, bool backSideGunner) {
  switch (count) {
    case 1: return kOne;
    // The two arrays differ in type, so one is made a span to give both branches a common type.
    // The spans stay valid after the return because the arrays have static storage.
    case 2: return backSideGunner ? std::span<const float>(kRearTwo) : kTwo;
    case 3: return backSideGunner ? std::span<const float>(kRearThree) : kThree;
    // Six and nine have a fan for the rear turret only; an ordinary gun gets an empty span and
    // creates no projectile.
    case 6: return backSideGunner ? std::span<const float>(kRearSix) : std::span<const float>();
    case 9: return backSideGunner ? std::span<const float>(kRearNine) : std::span<const float>();
    default: return {};
  }
}

void ShipFire::OnCreate() {
  bulletsContainer = GetScene().Find(kBulletsContainerName);
  engine::RequireLink(*this, bulletsContainer, kBulletsContainerName);
}

// The scene hands the projectile over once the gun is added: checked here.
void ShipFire::OnStart() {
  engine::RequireLink(*this, bulletPrefab, "bulletPrefab (set by the scene)");
}

void ShipFire::OnFrame(float dt) {
  timeToFire -= dt;
  // With 0.01 s left and a frame of 0.02 s the timer reaches -0.01, and a period of 0.2 sets it to
  // 0.19, so the average rate holds.
  if (timeToFire > 0) return;
  // The overshoot carries; at most one volley a frame.
  timeToFire += timeToFireMax;
  Fire();
}

void ShipFire::Fire() {
  if (isPlayers) FightSoundPlayer::Play(FightSound::Shot);
  for (float angle : VolleyAngles(bulletsFireCount, isBackSideGunner)) InstantiateBullet(angle);
}

engine::SceneObject& ShipFire::InstantiateBullet(float additionalDegrees) {
  const engine::Transform& point = GetTransform();
  // Multiplied on the right, the fan's angle turns about the fire point's own z axis, even when
  // the gun is tilted.
  const glm::quat rotation = point.Rotation() * engine::RotationZ(additionalDegrees);
  engine::SceneObject& copy =
      GetScene().Instantiate(bulletPrefab, point.Position(), rotation, bulletsContainer.Get());
  engine::Transform& placed = copy.GetTransform();
  placed.SetLocalScale(placed.LocalScale() * bulletSize);
  if (auto* bullet = copy.GetComponent<Bullet>()) {
    bullet->dmg = dmg;
    bullet->canDmgOnlyPlayer = canDmgOnlyPlayer;
    bullet->canNotDmgPlayer = canNotDmgPlayer;
    bullet->firedByPlayer = isPlayers;
    bullet->LifeTime = bulletLifeTime;
  }
  if (auto* body = copy.GetComponent<engine::Rigidbody2D>()) {
    // Read from the copy, whose rotation already includes the fan's angle. A tilted gun's z part
    // is dropped, which leaves a weaker push in the plane.
    const glm::vec3 up = placed.Up();
    body->AddImpulse(glm::vec2(up.x, up.y) * bulletForce);
  }
  return copy;
}

void ShipFire::HashState(engine::StateHasher& hasher) const {
  hasher.Add(timeToFire);
  hasher.Add(timeToFireMax);
  hasher.Add(bulletForce);
  hasher.Add(dmg);
  hasher.Add(canDmgOnlyPlayer);
  hasher.Add(canNotDmgPlayer);
  hasher.Add(bulletSize);
  hasher.Add(bulletsFireCount);
  hasher.Add(bulletLifeTime);
  hasher.Add(isBackSideGunner);
}

}  // namespace driftwing
