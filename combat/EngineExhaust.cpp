#include "combat/EngineExhaust.h"

#include "engine/SceneObject.h"

namespace driftwing {

void EngineExhaust::OnCreate() {
  particles = Object().GetComponent<engine::ParticleEffect>();
  flame = Object().GetComponent<engine::SpriteRenderer>();
}

void EngineExhaust::OnFrame(float /*dt*/) {
  if (!particles) return;
  if (!particles->IsPlaying()) particles->Play();
  if (!flame) return;
  engine::Color color = particles->startColor;
  color.a = flame->GetColor().a;
  flame->SetColor(color);
}

}  // namespace driftwing
