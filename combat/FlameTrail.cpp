/*
 * Plays the object's particle effects in rotation, one each time the countdown runs out.
 */
#include "combat/FlameTrail.h"

#include "engine/SceneObject.h"

namespace driftwing {

void FlameTrail::OnCreate() {
  for (engine::ParticleEffect* burst : Object().GetComponents<engine::ParticleEffect>())
    bursts.emplace_back(burst);
}

void FlameTrail::OnFrame(float dt) {
  timeToBurst -= dt;
  if (timeToBurst > 0 || bursts.empty()) return;
  // Adding the interval instead of resetting to it carries the overshoot into the next wait.
  timeToBurst += interval;
  if (engine::ParticleEffect* burst = bursts[next].Get()) burst->Play();
  next = (next + 1) % bursts.size();
}

}  // namespace driftwing
