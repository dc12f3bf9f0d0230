#include "scene/Projectiles.h"

#include "combat/Bullet.h"
#include "combat/SceneNames.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "scene/Art.h"
#include "scene/Effects.h"

namespace driftwing {

namespace {

constexpr glm::vec2 kBoltSize{0.1f, 0.24f};
constexpr float kBoltRadius = 0.06f;
constexpr int kBoltSorting = 3;
// A base's gun shrinks its shots to 0.4: these are 0.2 by 0.3 in flight.
constexpr glm::vec2 kBaseBoltSize{0.5f, 0.75f};
constexpr float kBaseBoltRadius = 0.2f;
constexpr float kBaseBulletLifeTime = 3;  // at 4 units per second, past the arena's bottom

engine::Template Bolt(const char* name, const engine::Color& color, float lifeTime,
                      glm::vec2 size = kBoltSize, float radius = kBoltRadius) {
  const engine::Template spark = HitEffectTemplate(color);
  return engine::Template(name, [=](engine::SceneObject& root) {
    root.SetLayer(kProjectileLayer);
    root.AddComponent<engine::Rigidbody2D>(kProjectileMass);
    root.AddComponent<engine::Collider2D>(engine::CircleShape{radius});
    root.AddComponent<engine::SpriteRenderer>(art::Bolt(), size, color)
        .SetSortingOrder(kBoltSorting);
    auto& bullet = root.AddComponent<Bullet>();
    bullet.explosion = spark;
    bullet.LifeTime = lifeTime;
    // Projectiles do not wrap: without running out they would fly off for ever.
    bullet.ShouldBeDeactivatedAfterLifeTime = true;
  });
}

}  // namespace

engine::Template PlayerBulletTemplate() { return Bolt("PlayerBullet", {0.45f, 1, 0.85f, 1}, 1.2f); }

engine::Template EnemyBulletTemplate() { return Bolt("EnemyBullet", {1, 0.35f, 0.55f, 1}, 2); }

engine::Template BaseBulletTemplate() {
  const engine::Template bolt =
      Bolt("BaseBullet", {1, 0.3f, 0.25f, 1}, kBaseBulletLifeTime, kBaseBoltSize, kBaseBoltRadius);
  return engine::Template(bolt.Name(), [bolt](engine::SceneObject& root) {
    bolt.Build(root);
    // A base shoots at the player only, never at its own ships.
    root.GetComponent<Bullet>()->canDmgOnlyPlayer = true;
  });
}

}  // namespace driftwing
