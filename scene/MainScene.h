#pragma once
// The authored main scene: every object, template and tuning value the game
// starts with.

#include "upgrades/Loadout.h"

namespace engine {
class Scene;
}

namespace driftwing {

// Builds the main scene into `scene` (not yet loaded). A non-empty
// `loadout` is applied to the player's ship whenever it is started.
void BuildMainScene(engine::Scene& scene, const Loadout& loadout = {});

}  // namespace driftwing
