#include "levels/Base.h"

#include <cstdio>
#include <string>

#include "combat/Bullet.h"
#include "combat/EffectSpawn.h"
#include "combat/FightNames.h"
#include "combat/FightSound.h"
#include "engine/Contact.h"
#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"

namespace driftwing {

namespace {

// A number as general formatting writes it: a whole value without a decimal
// part, up to seven significant digits.
std::string GeneralFormat(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

}  // namespace

void Base::OnCreate() {
  textMesh = Object().GetComponentInChildren<engine::WorldText>();
  if (!engine::RequireLink(*this, textMesh, "WorldText (in its children)")) return;
  ShowShield();  // from the first picture on, not only after the first frame
}

void Base::OnFrame(float /*dt*/) { ShowShield(); }

void Base::ShowShield() { textMesh->SetText(GeneralFormat(shield)); }

void Base::OnContact2D(const engine::Contact& contact) {
  if (contact.otherLayer != kProjectileLayer || !contact.otherObject) return;
  Bullet* bullet = contact.otherObject->GetComponent<Bullet>();
  // A projectile that may hurt only the player flies on through.
  if (!bullet || bullet->canDmgOnlyPlayer) return;
  TakeDmg(bullet->dmg, false);
  if (bullet->firedByPlayer && !isDead) FightSoundPlayer::Play(FightSound::Hit);
  bullet->Explode();
}

void Base::TakeDmg(int dmg, bool /*isDeadly*/) {
  if (shield > static_cast<float>(dmg)) {
    shield -= static_cast<float>(dmg);
    return;
  }
  if (dmg >= 1) Explode();
}

void Base::Explode() {
  if (immortal) return;
  SpawnEffect(GetScene(), explosion, GetTransform().Position(), FightEffectsParent(GetScene()));
  FightSoundPlayer::Play(FightSound::BaseDestroyed);
  isDead = true;
}

void Base::HashState(engine::StateHasher& hasher) const {
  hasher.Add(isDead);
  hasher.Add(shield);
}

}  // namespace driftwing
