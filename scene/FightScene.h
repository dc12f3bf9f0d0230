#pragma once
// A fight on its own: camera, containers, the player's ship, and the session
// controller with the enemy factory and the session stand-in, which builds a
// level of the catalogue and keeps it going. Used by the tests and the
// benchmarks; the main scene adds its controller the same way.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace driftwing {

// The object "GameController": the controller (its bullets container set),
// the factory with the enemy ship and base templates, and the session
// stand-in that builds the level at the cursor before its first frame. Made
// after the containers and the player, which it looks for on creation.
engine::SceneObject& AddGameController(engine::Scene& scene, engine::SceneObject& player,
                                       engine::SceneObject& enemies, engine::SceneObject& bullets);

// Puts the level cursor on the level shown as `level` (1 to 100; anything
// else is brought into that range).
void SetLevelCursor(int level);

// Builds the fight into `scene` (not yet loaded), with level `level` (1 to
// 100) built before the first frame.
void BuildFightScene(engine::Scene& scene, int level = 1);

}  // namespace driftwing
