#pragma once
// A fight on its own, for tests and benchmarks: camera, containers, the
// player's ship, the session data and the session controller, which starts
// a new game at the level asked for before the first frame, as the command
// line's --start-level does. It has no menus: once the level ends, the
// controller switches to a screen that this scene does not hold, and the
// fight stands still until ShowGamePlay.

#include "upgrades/Loadout.h"

namespace engine {
class Scene;
}  // namespace engine

namespace driftwing {

// Builds the fight into `scene` (not yet loaded), with level `level` (1 to
// 100) built before the first frame, and the player's ship given `loadout`
// (its immortality the whole fight's) as the command line gives it.
void BuildFightScene(engine::Scene& scene, int level = 1, const Loadout& loadout = {});

}  // namespace driftwing
