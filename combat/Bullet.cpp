#include "combat/Bullet.h"

#include "combat/EffectSpawn.h"
#include "combat/FightNames.h"
#include "engine/Contact.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"

namespace driftwing {

void Bullet::OnCreate() {
  // Guns put their projectiles under the container: no scene-wide lookup for
  // each of them. One placed elsewhere looks it up; without one (a
  // projectile on its own) its effect goes to the top level.
  engine::SceneObject* parent = Object().Parent();
  const bool underContainer = parent && parent->Name() == kBulletsContainerName;
  bulletsContainer = underContainer ? parent : GetScene().Find(kBulletsContainerName);
}

void Bullet::OnFrame(float dt) {
  if (ShouldBeDeactivatedAfterLifeTime) LifeTime -= dt;
  if (LifeTime < 0) Object().SetActive(false);
}

void Bullet::Explode() {
  SpawnEffect(GetScene(), explosion, GetTransform().Position(), bulletsContainer.Get());
  Object().SetActive(false);
}

void Bullet::OnContact2D(const engine::Contact& contact) {
  if (contact.otherLayer == kCrashLayer) Explode();
}

void Bullet::HashState(engine::StateHasher& hasher) const {
  hasher.Add(LifeTime);
  hasher.Add(dmg);
  hasher.Add(canDmgOnlyPlayer);
  hasher.Add(canNotDmgPlayer);
}

}  // namespace driftwing
