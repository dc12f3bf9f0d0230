#pragma once
// The player's ship: the common ship parts, steered by touch and mouse, a
// hull-plus marker beside the shield bar, and the upgradeable equipment with
// the three starter weapons, whose projectiles cannot hurt the player (but
// for the bombs below the bomber's fifth level).

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace driftwing {

struct Loadout;

// Builds the player's ship under `parent` (nullptr: the top level) at the
// level start (PlayerInput::kStartPosition), nose up. The scene must also hold a camera (the arena)
// and the bullets' container (kBulletsContainerName), made before the ship.
engine::SceneObject& BuildPlayerShip(engine::Scene& scene, engine::SceneObject* parent);

// The command line's loadout, kept on the player's ship and reapplied at
// every start of a level (upgrades/DebugLoadout.h); nothing when it is empty.
void GiveLoadout(engine::SceneObject& player, const Loadout& loadout);

}  // namespace driftwing
