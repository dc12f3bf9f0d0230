#include "scene/Projectiles.h"

#include "combat/Bullet.h"
#include "combat/FightNames.h"
#include "combat/Rocket.h"
#include "engine/Collider2D.h"
#include "engine/ParticleEffect.h"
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
// Light: the turret's impulse of 3 sends it at 10 units per second, well
// clear of a ship flying at 4, two units in the 0.2 s its gun gives it.
constexpr float kTurretBoltMass = 0.3f;

// What every projectile is: on layer 9, a light body with a trigger circle,
// and its look.
void AddBody(engine::SceneObject& root, float mass, float radius, const art::ArtPtr& look,
             glm::vec2 size, const engine::Color& color, int sorting) {
  root.SetLayer(kProjectileLayer);
  root.AddComponent<engine::Rigidbody2D>(mass);
  root.AddComponent<engine::Collider2D>(engine::CircleShape{radius});
  root.AddComponent<engine::SpriteRenderer>(look, size, color).SetSortingOrder(sorting);
}

engine::Template Bolt(const char* name, const engine::Color& color, float lifeTime,
                      glm::vec2 size = kBoltSize, float radius = kBoltRadius,
                      float mass = kProjectileMass) {
  const engine::Template spark = HitEffectTemplate(color);
  return engine::Template(name, [=](engine::SceneObject& root) {
    AddBody(root, mass, radius, art::Bolt(), size, color, kBoltSorting);
    auto& bullet = root.AddComponent<Bullet>();
    bullet.explosion = spark;
    bullet.LifeTime = lifeTime;
    // Projectiles do not wrap: without running out they would fly off for ever.
    bullet.ShouldBeDeactivatedAfterLifeTime = true;
  });
}

struct RocketLook {
  const char* name;
  bool mini;
  glm::vec2 size;
  float radius;
  float mass;  // with the gun's impulse, the rocket's speed for good
  engine::Color body;
  engine::Color flame;
};
constexpr RocketLook kPlayerRocket{
    "PlayerRocket",      false, {0.12f, 0.3f}, 0.07f, kProjectileMass, {1, 0.8f, 0.35f, 1},
    {1, 0.55f, 0.15f, 1}};
constexpr RocketLook kEnemyRocket{
    "EnemyRocket",      false, {0.12f, 0.3f}, 0.07f, kProjectileMass, {1, 0.4f, 0.5f, 1},
    {1, 0.3f, 0.25f, 1}};
// Mini-rockets leave at 2.6 or 3.1 (the upgrades' impulse): 4.3 or 5.2
// units per second.
constexpr RocketLook kMiniRocket{
    "MiniRocket", true, {0.12f, 0.2f}, 0.06f, 0.6f, {1, 0.9f, 0.4f, 1}, {1, 0.6f, 0.2f, 1}};
// The trail: a few slow sparks let go every 0.04 s, each fading over 0.6 s,
// so about three units of the way flown glow behind a rocket.
constexpr engine::ParticleSettings kTrail{.count = 3,
                                          .duration = 0.6f,
                                          .speed = 0.12f,
                                          .size = 0.08f,
                                          .playOnStart = true,
                                          .destroyWhenDone = false,
                                          .emitInterval = 0.04f};
constexpr glm::vec2 kFlameSize{0.7f, 0.9f};  // of the rocket's size, behind its tail
constexpr int kRocketSorting = 3, kTrailSorting = 2;

engine::Template RocketOf(const RocketLook& look) {
  const engine::Template spark = HitEffectTemplate(look.flame);
  return engine::Template(look.name, [look, spark](engine::SceneObject& root) {
    AddBody(root, look.mass, look.radius, look.mini ? art::MiniRocket() : art::Rocket(), look.size,
            look.body, kRocketSorting);
    engine::SceneObject& flame = root.CreateChild("Flame");
    const glm::vec2 flameSize = look.size * kFlameSize;
    flame.GetTransform().SetLocalPosition({0, -(look.size.y + flameSize.y) / 2, 0});
    flame.AddComponent<engine::SpriteRenderer>(art::EngineFlame(1), flameSize, look.flame)
        .SetSortingOrder(kTrailSorting);
    auto& trail = root.AddComponent<engine::ParticleEffect>(kTrail);
    trail.startColor = look.flame;
    trail.SetSortingOrder(kTrailSorting);
    auto& rocket = root.AddComponent<Rocket>();
    rocket.explosion = spark;
    rocket.isMiniRocket = look.mini;
  });
}

constexpr glm::vec2 kBombSize{0.24f, 0.24f};  // before its gun's factor of 2 or 3
constexpr float kBombRadius = 0.09f;
constexpr float kBombMass = 2;
constexpr engine::Color kBombColor{1, 0.3f, 0.2f, 1};

}  // namespace

engine::Template PlayerBulletTemplate() { return Bolt("PlayerBullet", {0.45f, 1, 0.85f, 1}, 1.2f); }

engine::Template TurretBulletTemplate() {
  return Bolt("TurretBullet", {0.8f, 1, 0.3f, 1}, 0.2f, kBoltSize, kBoltRadius, kTurretBoltMass);
}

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

engine::Template PlayerRocketTemplate() { return RocketOf(kPlayerRocket); }

engine::Template EnemyRocketTemplate() { return RocketOf(kEnemyRocket); }

engine::Template MiniRocketTemplate() { return RocketOf(kMiniRocket); }

engine::Template BombTemplate() {
  const engine::Template blast = ExplosionTemplate(kBombColor);
  return engine::Template("Bomb", [blast](engine::SceneObject& root) {
    AddBody(root, kBombMass, kBombRadius, art::Bomb(), kBombSize, kBombColor, kBoltSorting);
    auto& bomb = root.AddComponent<Bullet>();
    bomb.explosion = blast;
    // Its gun gives the time it lies; without running out the field would
    // only grow.
    bomb.ShouldBeDeactivatedAfterLifeTime = true;
  });
}

}  // namespace driftwing
