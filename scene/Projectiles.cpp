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

engine::Template Bolt(const char* name, const engine::Color& color, float lifeTime) {
  const engine::Template spark = HitEffectTemplate(color);
  return engine::Template(name, [=](engine::SceneObject& root) {
    root.SetLayer(kProjectileLayer);
    root.AddComponent<engine::Rigidbody2D>(kProjectileMass);
    root.AddComponent<engine::Collider2D>(engine::CircleShape{kBoltRadius});
    root.AddComponent<engine::SpriteRenderer>(art::Bolt(), kBoltSize, color)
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

}  // namespace driftwing
