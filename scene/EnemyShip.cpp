#include "scene/EnemyShip.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "combat/EngineExhaust.h"
#include "combat/ShipFire.h"
#include "combat/ShipMovement.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "levels/EnemyAI.h"
#include "scene/Art.h"
#include "scene/Effects.h"
#include "scene/Projectiles.h"
#include "scene/ShipEquipment.h"
#include "scene/ShipParts.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing {

namespace {

// Smaller than the player's ship: the spawn layout puts neighbours 0.5
// apart, and their hull circles (0.26 × this) must not start touching.
constexpr float kEnemyScale = 0.72f;
constexpr float kHaloSize = 1.05f;  // ship units across
constexpr int kHaloSorting = 0;
// The exhaust: a few sparks every quarter second, left behind as it flies.
constexpr engine::ParticleSettings kExhaust{
    .count = 4, .duration = 0.25f, .speed = 0.35f, .size = 0.05f, .destroyWhenDone = false};

// Until its pilot's level colours it.
const ShipLook kEnemyLook{
    nullptr, {1, 0.45f, 0.15f, 1}, {1, 0.3f, 0.35f, 1}, {0, 1, 0.55f, 0.6f}, {1, 0.55f, 0.15f, 1}};

// A soft round glow under the ship, of stacked faint discs.
std::shared_ptr<const engine::VectorArt> Halo() {
  static const auto art = [] {
    engine::VectorArt a;
    for (float radius : {0.5f, 0.38f, 0.26f}) {
      std::vector<glm::vec2> disc;
      for (int k = 0; k < 24; ++k) {
        const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / 24;
        disc.push_back({radius * std::cos(t), radius * std::sin(t)});
      }
      a.paths.push_back({std::move(disc), {1, 1, 1, 0.07f}, true, true});
    }
    return std::make_shared<const engine::VectorArt>(std::move(a));
  }();
  return art;
}

void AddExhausts(ShipUpgrades& upgrades, EnemyAI& pilot) {
  for (const engine::Ref<engine::SceneObject>& look : upgrades.Engines) {
    if (!look) continue;
    look->AddComponent<engine::ParticleEffect>(kExhaust);
    look->AddComponent<EngineExhaust>();
    pilot.EnginesToColor.push_back(look);
  }
}

void BuildEnemyShip(engine::SceneObject& root) {
  root.GetTransform().SetLocalScale(glm::vec3(kEnemyScale, kEnemyScale, 1));
  ShipLook look = kEnemyLook;
  look.model = art::EnemyHull();
  const ShipParts parts = BuildShipParts(root, look);
  root.AddComponent<engine::SpriteRenderer>(Halo(), glm::vec2(kHaloSize), engine::Color{})
      .SetSortingOrder(kHaloSorting);
  // Whom the projectiles may hurt is the pilot's level's to say.
  ShipUpgrades& upgrades =
      BuildShipEquipment(root, {EnemyBulletTemplate(), 2.5f, 2, false, false}, look.glow);
  auto& pilot = root.AddComponent<EnemyAI>();
  pilot.pfRespawn = RespawnEffectTemplate();
  if (parts.movement.shipTransform3d)
    pilot.shipMeshRenderer3d = parts.movement.shipTransform3d->GetComponent<engine::MeshRenderer>();
  AddExhausts(upgrades, pilot);
  for (ShipFire* gun : root.GetComponentsInChildren<ShipFire>(true))
    pilot.FirePoints.push_back(gun);
}

}  // namespace

engine::Template EnemyShipTemplate() { return engine::Template("EnemyShip", BuildEnemyShip); }

}  // namespace driftwing
