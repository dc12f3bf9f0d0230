#pragma once
// An engine's exhaust: replays its particle burst whenever one has ended,
// leaving a trail of sparks behind a moving ship, and shows the engine's
// flame in the colour its particles start with, so recolouring the
// particles (as an enemy pilot's level does) recolours the whole engine.

#include "engine/Behaviour.h"
#include "engine/ParticleEffect.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"

namespace driftwing {

class EngineExhaust : public engine::Behaviour {
 public:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  engine::Ref<engine::ParticleEffect> particles;  // on the same object
  engine::Ref<engine::SpriteRenderer> flame;      // on the same object; optional
};

}  // namespace driftwing
