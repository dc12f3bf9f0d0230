#pragma once
// The authored main scene: every object, template and tuning value the game
// starts with.

namespace engine {
class Scene;
}

namespace driftwing {

// Builds the main scene into `scene` (not yet loaded).
void BuildMainScene(engine::Scene& scene);

}  // namespace driftwing
