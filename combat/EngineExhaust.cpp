/*
 * Restarts the particle effect once it has stopped, and tints the sprite with its start colour
 * each frame.
 */
#include "combat/EngineExhaust.h"

#include "engine/RequiredLink.h"
#include "engine/SceneObject.h"

namespace driftwing {

void EngineExhaust::OnCreate() {
  particles = Object().GetComponent<engine::ParticleEffect>();
  flame = Object().GetComponent<engine::SpriteRenderer>();
  engine::RequireLink(*this, particles, "ParticleEffect (same object)");
}

void EngineExhaust::OnFrame(float /*dt*/) {
  if (!particles->IsPlaying()) particles->Play();
  if (!flame) return;  // an exhaust of sparks alone
  engine::Color color = particles->startColor;
  // Only red, green and blue come from the particles; the sprite keeps its own alpha.
  color.a = flame->GetColor().a;
  flame->SetColor(color);
}

}  // namespace driftwing
