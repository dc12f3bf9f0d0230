#pragma once
// A trail of sparks behind a moving projectile (a rocket's flame): the
// particle effects of its object burst in turn, one every `interval`
// seconds. Each burst stays where it was let go and fades, so the last few
// hang behind the projectile along the way it flew, curve and all.

#include <cstddef>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ParticleEffect.h"
#include "engine/Ref.h"

namespace driftwing {

class FlameTrail : public engine::Behaviour {
 public:
  float interval = 0.05f;  // seconds between bursts

  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  std::vector<engine::Ref<engine::ParticleEffect>> bursts;  // on the same object
  size_t next = 0;
  float timeToBurst = 0;
};

}  // namespace driftwing
