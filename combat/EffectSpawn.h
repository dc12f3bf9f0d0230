#pragma once
// Creates a one-shot effect (explosion, hit spark) from a template and plays
// it. How long it lives is the template's business: its particle effect
// removes its object when the burst is over.

#include <glm/glm.hpp>

#include "engine/Template.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace driftwing {

// A copy of `effect` under `parent` (nullptr: the top level), moved to the
// world `position`, its particle effect playing. Nothing when the template is
// empty.
engine::SceneObject* SpawnEffect(engine::Scene& scene, const engine::Template& effect,
                                 const glm::vec3& position, engine::SceneObject* parent);

// Where a fight's effects go: the bullets container, which every end of a
// fight empties, so that none plays on over the menu that follows (nullptr,
// the top level, in a scene without one).
engine::SceneObject* FightEffectsParent(const engine::Scene& scene);

}  // namespace driftwing
