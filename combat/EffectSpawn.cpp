/*
 * Turns an effect template into a playing object, and looks up by name the parent that fight
 * effects share.
 */
#include "combat/EffectSpawn.h"

#include "combat/FightNames.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"

namespace driftwing {

engine::SceneObject* SpawnEffect(engine::Scene& scene, const engine::Template& effect,
                                 const glm::vec3& position, engine::SceneObject* parent) {
  if (!effect) return nullptr;
  engine::SceneObject& copy = scene.Instantiate(effect, position, glm::quat(1, 0, 0, 0), parent);
  // At most one particle effect is started here; a copy without one is still returned.
  if (auto* particles = copy.GetComponentInChildren<engine::ParticleEffect>()) particles->Play();
  return &copy;
}

engine::SceneObject* FightEffectsParent(const engine::Scene& scene) {
  return scene.Find(kBulletsContainerName);
}

}  // namespace driftwing
