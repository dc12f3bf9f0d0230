#include "scene/EnemyHull.h"

#include "combat/Ship.h"
#include "combat/ShipFire.h"
#include "combat/ShipMovement.h"
#include "engine/SceneObject.h"
#include "scene/Art.h"
#include "scene/Projectiles.h"
#include "scene/ShipParts.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing {

namespace {

const ShipLook kEnemyLook{
    nullptr, {1, 0.45f, 0.15f, 1}, {1, 0.3f, 0.35f, 1}, {0, 1, 0.55f, 0.6f}, {1, 0.55f, 0.15f, 1}};

void BuildEnemy(engine::SceneObject& root) {
  ShipLook look = kEnemyLook;
  look.model = art::EnemyHull();
  ShipParts parts = BuildShipParts(root, look, EnemyBulletTemplate());
  parts.ship.shield = parts.ship.shieldMax = 60;
  parts.movement.maxSpeed = 1.6f;  // slower than the player: a target, not a chase
  parts.gun.timeToFire = parts.gun.timeToFireMax = 0.8f;
  parts.gun.bulletForce = 2.5f;
  parts.gun.bulletLifeTime = 2;
  parts.gun.dmg = 10;
  // Like a top pilot's guns: its bolts hurt the player only, never another
  // enemy (nor itself as they leave the muzzle).
  parts.gun.canDmgOnlyPlayer = true;
  root.AddComponent<ShipUpgrades>();
}

}  // namespace

engine::Template EnemyHullTemplate() { return engine::Template("EnemyHull", BuildEnemy); }

}  // namespace driftwing
