#include "scene/EnemyHull.h"

#include "engine/SceneObject.h"
#include "scene/Art.h"
#include "scene/Projectiles.h"
#include "scene/ShipEquipment.h"
#include "scene/ShipParts.h"

namespace driftwing {

namespace {

const ShipLook kEnemyLook{
    nullptr, {1, 0.45f, 0.15f, 1}, {1, 0.3f, 0.35f, 1}, {0, 1, 0.55f, 0.6f}, {1, 0.55f, 0.15f, 1}};

void BuildEnemy(engine::SceneObject& root) {
  ShipLook look = kEnemyLook;
  look.model = art::EnemyHull();
  BuildShipParts(root, look);
  // Like a top pilot's guns: its projectiles hurt the player only, never
  // another enemy (nor itself as they leave the muzzle).
  BuildShipEquipment(root, {EnemyBulletTemplate(), 2.5f, 2, true, false}, look.glow);
}

}  // namespace

engine::Template EnemyHullTemplate() { return engine::Template("EnemyHull", BuildEnemy); }

}  // namespace driftwing
