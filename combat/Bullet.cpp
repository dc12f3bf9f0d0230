#include "combat/Bullet.h"

#include "combat/EffectSpawn.h"
#include "combat/SceneNames.h"
#include "engine/Contact.h"
#include "engine/Scene.h"

namespace driftwing {

void Bullet::OnCreate() { bulletsContainer = GetScene().Find("BulletsContainer"); }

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

}  // namespace driftwing
