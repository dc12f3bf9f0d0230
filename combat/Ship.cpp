/*
 * Keeps a ship's shield, its hull and its death. The contact handlers sort what was touched by
 * layer into crashes and projectile hits; a hit goes through TakeDmg, which spends shield and may
 * end in Explode, while a crash bypasses the shield. Each frame recharges before it draws, so the
 * bar shows the value just reached.
 */
#include "combat/Ship.h"

#include <algorithm>

#include "combat/Bullet.h"
#include "combat/EffectSpawn.h"
#include "combat/FightNames.h"
#include "combat/FightSound.h"
#include "combat/HitFlash.h"
#include "combat/ShipMovement.h"
#include "engine/Contact.h"
#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"

namespace driftwing {

namespace {
constexpr float kBarFadePerFrame = 0.01f;  // the red flash of a hit fades over 100 frames
constexpr float kBarMaxAlpha = 0.6f;
}  // namespace

void Ship::OnCreate() {
  movement = Object().GetComponent<ShipMovement>();
  engine::RequireLink(*this, movement, "ShipMovement (same object)");
  if (shieldBar) shieldBarRenderer = shieldBar->GetComponent<engine::SpriteRenderer>();
}

void Ship::OnStart() {
  shield = shieldMax;
  if (isHullPlus && hullPlus) hullPlus->SetActive(true);
}

void Ship::OnFrame(float dt) {
  Recharge(dt);
  if (shieldBarRenderer) {
    engine::Color color = shieldBarRenderer->GetColor();
    color.r = std::max(color.r - kBarFadePerFrame, 0.0f);
    // The bar's opacity follows the charge: 50 of 100 points gives 0.5 * 0.6 = 0.3.
    color.a = shield / shieldMax * kBarMaxAlpha;
    ShowShieldColor(color);
  }
  ShowHullPlus();
}

void Ship::Recharge(float dt) {
  shieldChargeDelay -= dt;
  // Charging starts on the frame that takes the delay below zero. The delay is then put back to 0,
  // so the next frame's dt takes it below again and charging goes on until a hit sets a new delay.
  if (shieldChargeDelay >= 0) return;
  shieldChargeDelay = 0;
  // Per frame, not per second: the game's frames are fixed at 1/60 s.
  shield += shieldChargeRate;
  if (shield > shieldMax) shield = shieldMax;
}

void Ship::ShowShieldColor(const engine::Color& color) {
  if (shieldBarRenderer) shieldBarRenderer->SetColor(color);
  if (!shieldMeshRenderer3d) return;
  engine::Material& material = shieldMeshRenderer3d->GetMaterial();
  material.SetColor(kShieldColorProperty, color);
  material.SetFloat(kShieldAlphaProperty, color.a);
}

void Ship::ShowHullPlus() {
  if (hullPlus) hullPlus->SetActive(isHullPlus);
}

void Ship::Restart() {
  AliveBehaviour::Restart();
  shield = shieldMax;
}

void Ship::TakeDmg(int dmg, bool isDeadly) {
  // A damaging hit the ship lives through (as below) sounds on the player's shield.
  const bool lives = shield >= static_cast<float>(dmg) || (!isDeadly && shield > 0);
  // Judged before any shield is spent, because the test needs the charge the hit meets.
  if (isPlayer && dmg >= 1 && lives && !isDead) {
    FightSoundPlayer::Play(FightSound::ShieldHit);
    FightSoundPlayer::Buzz(FightBuzz::PlayerHit);
  }
  if (dmg >= 1) {
    shieldChargeDelay = shieldChargeDelayMax;
    engine::Color color = shieldBarRenderer ? shieldBarRenderer->GetColor() : engine::Color{};
    color.r = 1;
    ShowShieldColor(color);
    if (hitFlash) hitFlash->Flash();
  }
  // A shield that covers the hit absorbs it, even a deadly one. With 30 points left, a plain hit
  // of 50 only empties the shield; the next one of 1 or more explodes the ship.
  if (shield >= static_cast<float>(dmg)) {
    shield -= static_cast<float>(dmg);
    return;
  }
  if (isDeadly) Explode();
  if (shield > 0) {
    shield = 0;
  } else if (dmg >= 1 && !isDeadly) {
    // A deadly hit has already exploded the ship: one hit, one explosion.
    Explode();
  }
}

void Ship::Explode() {
  // Comes first, so an immortal ship shows no burst, makes no sound and is not marked dead.
  if (immortal) return;
  // The player's own burst outlives the fight: it shows where they died.
  engine::SceneObject* parent = isPlayer ? nullptr : FightEffectsParent(GetScene());
  SpawnEffect(GetScene(), explosion, GetTransform().Position(), parent);
  FightSoundPlayer::Play(FightSound::Explosion);
  if (isPlayer) FightSoundPlayer::Buzz(FightBuzz::PlayerExploded);
  isDead = true;
}

void Ship::OnContact2D(const engine::Contact& contact) {
  if (contact.otherLayer == kCrashLayer || contact.otherLayer == kCrash2DLayer) {
    Crash();
    return;
  }
  if (contact.otherLayer != kProjectileLayer || !contact.otherObject) return;
  Bullet* bullet = contact.otherObject->GetComponent<Bullet>();
  if (!bullet) {
    GetScene().Log().Warning("object \"" + contact.otherObject->Name() +
                             "\" is on the projectile layer but carries no Bullet");
    return;
  }
  ProjectileHit(*bullet);
}

void Ship::OnContact3D(const engine::Contact& contact) {
  if (contact.otherLayer == kCrashLayer) Crash();
}

void Ship::Crash() {
  if (!isHullPlus) {
    Explode();
    return;
  }
  GetTransform().Rotate({0, 0, 1}, 180);
  // Velocity is reversed along with the nose. ShipMovement only eases it towards the heading, so
  // otherwise the ship would keep drifting into what it struck.
  movement->movementCurrent = -movement->movementCurrent;
  // With the extra hull the flag stays true and later crashes are survived too; without it the
  // next crash explodes the ship.
  isHullPlus = isHullPlusExtra;
  ShowHullPlus();
}

void Ship::ProjectileHit(Bullet& bullet) {
  if (bullet.canDmgOnlyPlayer && !isPlayer) return;
  if (bullet.canNotDmgPlayer && isPlayer) return;
  // A draw below the evasion lets the projectile fly on unspent: at 20, a draw of 5 misses and 50
  // hits. The flag checks come first, so a projectile that cannot hurt this ship uses up no random
  // number.
  if (GetScene().Random().Range(0, 100) < evasion) return;
  TakeDmg(bullet.dmg, false);
  // isDead is read after the damage, so a killing hit is heard as the explosion alone.
  if (bullet.firedByPlayer && !isPlayer && !isDead) FightSoundPlayer::Play(FightSound::Hit);
  bullet.Explode();
}

void Ship::HashState(engine::StateHasher& hasher) const {
  hasher.Add(isDead);
  hasher.Add(shield);
  hasher.Add(shieldMax);
  hasher.Add(shieldChargeDelay);
  hasher.Add(isHullPlus);
  hasher.Add(isHullPlusExtra);
  hasher.Add(evasion);
}

}  // namespace driftwing
