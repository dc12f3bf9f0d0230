/*
 * Each frame the gun counts down to its next shot, fires if its muzzle points down, and only then
 * turns, so a shot leaves along the aim of the frame before. The bullets' parent and the player
 * are looked up once, on creation; the prefab is checked at start. A bullet is a copy of the
 * prefab that gets its scale, damage, colour and impulse here.
 */
#include "levels/BaseFire.h"

#include <algorithm>
#include <cmath>

#include "combat/Bullet.h"
#include "combat/FightNames.h"
#include "controls/PlayerInput.h"
#include "engine/FloatMath.h"
#include "engine/RequiredLink.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/StateHasher.h"

namespace driftwing {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kAimRate = 2;  // fraction of the way to the target per second
// The muzzle points below the horizontal strictly between these z angles.
constexpr float kDownFrom = 90, kDownTo = 270;
constexpr glm::vec3 kBulletScale{0.4f, 0.4f, 1};
constexpr engine::Color kBulletColor{1, 0, 0, 1};

}  // namespace

void BaseFire::OnCreate() {
  bulletsContainer = GetScene().Find(kBulletsContainerName);
  if (auto* player = GetScene().FindFirst<PlayerInput>()) playerTransform = player->Object();
  engine::RequireLink(*this, bulletsContainer, kBulletsContainerName);
}

// The scene hands the projectile over once the gun is added: checked here.
void BaseFire::OnStart() {
  engine::RequireLink(*this, bulletPrefab, "bulletPrefab (set by the scene)");
}

void BaseFire::OnFrame(float dt) {
  timeToFire -= dt;
  if (timeToFire <= 0) {
    // Adding the period keeps the overshoot: with 0.01 s left and a frame of 0.02 s, the next shot
    // is due in 0.49 s. The timer restarts before the angle test, so a skipped shot is not made up
    // later.
    timeToFire += timeToFireMax;
    const float z = GetTransform().EulerAngles().z;
    if (z > kDownFrom && z < kDownTo) Fire();
  }
  Aim(dt);
}

void BaseFire::Aim(float dt) {
  if (!playerTransform) return;  // a gun with no player to aim at keeps its aim
  const glm::vec3 d = playerTransform->GetTransform().Position() - GetTransform().Position();
  // Atan2 measures from the x axis but the muzzle is the up axis, hence the 90 off: a player
  // straight below gives -90 - 90 = -180, muzzle down.
  const glm::quat target =
      engine::RotationZ(engine::fmath::Atan2(d.y, d.x) * kDegreesPerRadian - 90);
  // The cap keeps a frame longer than 0.5 s from turning past the target.
  GetTransform().SetRotation(
      engine::Slerp(GetTransform().Rotation(), target, std::min(kAimRate * dt, 1.0f)));
}

void BaseFire::Fire() {
  const engine::Transform& gun = GetTransform();
  engine::SceneObject& copy =
      GetScene().Instantiate(bulletPrefab, gun.Position(), gun.Rotation(), bulletsContainer.Get());
  copy.GetTransform().SetLocalScale(kBulletScale);
  if (auto* bullet = copy.GetComponent<Bullet>()) bullet->dmg = dmg;
  if (auto* sprite = copy.GetComponent<engine::SpriteRenderer>()) sprite->SetColor(kBulletColor);
  if (auto* body = copy.GetComponent<engine::Rigidbody2D>()) {
    const glm::vec3 up = gun.Up();
    body->AddImpulse(glm::vec2(up.x, up.y) * bulletForce);
  }
}

void BaseFire::HashState(engine::StateHasher& hasher) const {
  hasher.Add(timeToFire);
  hasher.Add(timeToFireMax);
  hasher.Add(bulletForce);
  hasher.Add(dmg);
  hasher.Add(static_cast<bool>(playerTransform));
}

}  // namespace driftwing
