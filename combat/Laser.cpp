/*
 * Two countdowns run the beam: one fires a shot each period, the other ends it. The line's enabled
 * flag is the on/off state: ActivateLaser sets it on a hit, and OnFrame strikes again while it
 * holds. OnCreate links the line that the rest uses.
 */
#include "combat/Laser.h"

#include "combat/AliveBehaviour.h"
#include "combat/FightSound.h"
#include "engine/Collider2D.h"
#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"

namespace driftwing {

void Laser::OnCreate() {
  lineRenderer = Object().GetComponent<engine::LineRenderer>();
  engine::RequireLink(*this, lineRenderer, "LineRenderer (same object)");
}

void Laser::OnStart() {
  lineRenderer->SetEnabled(false);
  lineRenderer->SetUseWorldSpace(true);
}

void Laser::OnFrame(float dt) {
  timeToFire -= dt;
  if (IsBeamShown()) {
    timeToErase -= dt;
    ActivateLaser();  // the frame the beam goes off strikes too
    // Must follow the strike: a hit enables the line again and would undo the switch-off.
    if (timeToErase <= 0) lineRenderer->SetEnabled(false);
  }
  if (timeToFire > 0) return;
  // With a 1.5 s period, a timer at -0.01 restarts at 1.49, so lateness doesn't add up.
  timeToFire += timeToFireMax;  // the overshoot carries
  timeToErase = timeToEraseMax;
  ActivateLaser();
}

void Laser::ActivateLaser() {
  const engine::Transform& point = GetTransform();
  const glm::vec3 from = point.Position();
  const glm::vec3 up = point.Up();
  const std::optional<engine::RayHit> hit =
      GetScene().Physics().RayCast({from.x, from.y}, {up.x, up.y}, kRayLayers);
  if (!hit) return;
  // Read before the line is enabled below; afterwards it would be false on every hit.
  const bool firstStrike = !IsBeamShown();
  lineRenderer->SetPosition(0, from);
  lineRenderer->SetPosition(1, {hit->point, 0});
  lineRenderer->SetEnabled(true);
  if (auto* target = hit->collider->Object().GetComponent<AliveBehaviour>()) {
    target->TakeDmg(dmg, false);
    if (isPlayers && firstStrike && !target->IsDead()) FightSoundPlayer::Play(FightSound::Hit);
  }
}

void Laser::HashState(engine::StateHasher& hasher) const {
  hasher.Add(timeToFire);
  hasher.Add(timeToFireMax);
  hasher.Add(timeToErase);
  hasher.Add(timeToEraseMax);
  hasher.Add(dmg);
  hasher.Add(IsBeamShown());
}

}  // namespace driftwing
