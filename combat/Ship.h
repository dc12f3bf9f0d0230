#pragma once
// A ship's hull and shield. Hits take shield points; the hit that empties the
// shield leaves the ship alive, the next damaging hit destroys it. The shield
// recharges after a quiet spell, by a fixed amount per frame. Touching a crash
// object (layers 10 and 11) destroys the ship unless its hull lets it survive,
// in which case it turns round. Projectiles (layer 9) hit by their flags and
// the ship's evasion.

#include "combat/AliveBehaviour.h"
#include "engine/Color.h"
#include "engine/MeshRenderer.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"

namespace engine {
struct Contact;
}

namespace driftwing {

class Bullet;
class HitFlash;
class ShipMovement;

class Ship : public AliveBehaviour {
 public:
  // The properties of the shield's 3D material that the shield drives: its
  // colour and its alpha, the bar's.
  static constexpr const char* kShieldColorProperty = "_node_5524";
  static constexpr const char* kShieldAlphaProperty = "_Transparent";

  // Tuning values; the upgrades overwrite most of them.
  int shieldMultiplier = 1;
  float shield = 100;
  float shieldMax = 100;
  float shieldChargeRate = 0.5f;   // shield points per frame while recharging
  float shieldChargeDelayMax = 2;  // seconds without damage before recharging
  float shieldChargeDelay = 2;     // seconds left before recharging
  int evasion = 0;                 // percent chance to let a projectile pass
  bool isHullPlus = true;          // the next crash is survived
  bool isHullPlusExtra = false;    // isHullPlus after a survived crash
  bool isPlayer = false;

  // References set by the scene. The looks are optional: a ship without
  // one flies and fights the same, only showing less.
  engine::Template explosion;
  engine::Ref<engine::SceneObject> shieldBar;              // optional
  engine::Ref<engine::SceneObject> hullPlus;               // optional
  engine::Template damageFlowTextPrefab;                   // held; no hit shows numbers
  engine::Ref<engine::MeshRenderer> shieldMeshRenderer3d;  // optional
  engine::Ref<HitFlash> hitFlash;                          // optional: the player's

  void Restart() override;
  void TakeDmg(int dmg, bool isDeadly) override;
  // Leaves an explosion where the ship is and marks it dead; the ship object
  // itself is its owner's to hide or reset.
  void Explode();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnContact2D(const engine::Contact& contact) override;
  void OnContact3D(const engine::Contact& contact) override;
  void HashState(engine::StateHasher& hasher) const override;

 private:
  void Recharge(float dt);
  void ShowShieldColor(const engine::Color& color);
  void ShowHullPlus();
  void Crash();
  void ProjectileHit(Bullet& bullet);

  engine::Ref<engine::SpriteRenderer> shieldBarRenderer;
  engine::Ref<ShipMovement> movement;  // on the same object; a survived crash turns it
};

}  // namespace driftwing
