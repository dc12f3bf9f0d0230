#pragma once
// The smallest arena the combat tests need: a camera of orthographic size 5
// on a 540 x 960 screen (half-width 2.8125), the game's layer matrix, the
// bullets' container, a fixed seed, and builders for bare ships, obstacles
// and projectiles whose effects are counted.

#include <gtest/gtest.h>

#include <string>

#include "combat/AliveBehaviour.h"
#include "combat/Bullet.h"
#include "combat/FightNames.h"
#include "combat/Ship.h"
#include "combat/ShipMovement.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/ParticleEffect.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace driftwing::testing {

inline constexpr float kHalfHeight = 5;
inline constexpr float kHalfWidth = 2.8125f;  // 540 / 960 * 5
inline constexpr float kDt = 1.0f / 60.0f;

// Something that can be damaged and counts what it takes; `Die` marks it dead.
class Target : public AliveBehaviour {
 public:
  void TakeDmg(int dmg, bool /*isDeadly*/) override { taken += dmg; }
  void Die() { isDead = true; }
  int taken = 0;
};

class CombatTest : public ::testing::Test {
 protected:
  CombatTest() {
    scene.Random().Seed(7);
    camera = &scene.CreateObject("MainCamera").AddComponent<engine::Camera>(kHalfHeight);
    SetUpCollisionLayers(scene.Physics());
    bullets = &scene.CreateObject(kBulletsContainerName);
    scene.Load();
  }

  void Run(int frames) {
    for (int k = 0; k < frames; ++k) scene.RunFrame();
  }

  // A burst effect that counts how often it is created.
  engine::Template CountedEffect(const char* name, int& counter) {
    return engine::Template(name, [&counter](engine::SceneObject& root) {
      ++counter;
      root.AddComponent<engine::ParticleEffect>(engine::ParticleSettings{.duration = 0.3f});
    });
  }

  // A ship on crash layer 11 with a body, a hull circle, a shield bar, a
  // movement, and an explosion that counts into `explosions`.
  engine::SceneObject& MakeShip(glm::vec3 position = {0, 0, 0}, float degrees = 0) {
    engine::Template recipe("Ship", [this](engine::SceneObject& root) {
      root.SetLayer(kCrash2DLayer);
      root.AddComponent<engine::Rigidbody2D>(1.0f);
      root.AddComponent<engine::Collider2D>(engine::CircleShape{0.26f});
      engine::SceneObject& bar = root.CreateChild("ShieldBar");
      bar.AddComponent<engine::SpriteRenderer>(nullptr, glm::vec2(0.6f, 0.07f),
                                               engine::Color{0, 1, 0.5f, 0.6f});
      auto& ship = root.AddComponent<Ship>();
      ship.shieldBar = bar;
      ship.explosion = CountedEffect("Explosion", explosions);
      root.AddComponent<ShipMovement>();
    });
    return scene.Instantiate(recipe, position, engine::RotationZ(degrees));
  }

  // A still collider on `layer`, the size of a ship.
  engine::SceneObject& MakeObstacle(int layer, glm::vec3 position) {
    engine::SceneObject& o = scene.CreateObject("Obstacle");
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    o.AddComponent<engine::Collider2D>(engine::CircleShape{0.3f});
    return o;
  }

  // A Target at `position`; with `radius`, also a still collider on the
  // crash layer 11 (what a laser's ray can meet).
  Target& MakeTarget(glm::vec3 position, float radius = 0) {
    engine::SceneObject& o = scene.CreateObject("Target");
    o.SetLayer(kCrash2DLayer);
    o.GetTransform().SetPosition(position);
    if (radius > 0) o.AddComponent<engine::Collider2D>(engine::CircleShape{radius});
    return o.AddComponent<Target>();
  }

  // A projectile template on layer 9 whose hit effect counts into `hits`.
  engine::Template BulletTemplate(bool expires = false, float radius = 0.06f) {
    return engine::Template("Bullet", [this, expires, radius](engine::SceneObject& root) {
      root.SetLayer(kProjectileLayer);
      root.AddComponent<engine::Rigidbody2D>(0.5f);
      root.AddComponent<engine::Collider2D>(engine::CircleShape{radius});
      auto& bullet = root.AddComponent<Bullet>();
      bullet.explosion = CountedEffect("HitEffect", hits);
      bullet.ShouldBeDeactivatedAfterLifeTime = expires;
    });
  }

  // A still projectile placed at `position`, under the container.
  Bullet& MakeBullet(glm::vec3 position) {
    engine::SceneObject& o =
        scene.Instantiate(BulletTemplate(), position, glm::quat(1, 0, 0, 0), bullets);
    return *o.GetComponent<Bullet>();
  }

  static Ship& ShipOf(engine::SceneObject& o) { return *o.GetComponent<Ship>(); }
  static ShipMovement& MovementOf(engine::SceneObject& o) {
    return *o.GetComponent<ShipMovement>();
  }

  engine::Scene scene;
  engine::Camera* camera = nullptr;
  engine::SceneObject* bullets = nullptr;
  int explosions = 0;
  int hits = 0;
};

}  // namespace driftwing::testing
