#pragma once
// A fight on its own: camera, containers, the player's ship and a number of
// enemy hulls, kept going by a referee. Used by the tests, the benchmark and
// the app until the session controller builds levels.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace driftwing {

// Puts `count` (0 to 9) enemy hulls under `enemies`, noses down, in three
// rows of three above the player, filled middle first, rows from the top.
void AddEnemyHulls(engine::Scene& scene, engine::SceneObject& enemies, int count);

// The stand-in referee that keeps a fight going (see FightReferee).
void AddFightReferee(engine::Scene& scene, engine::SceneObject& player,
                     engine::SceneObject& enemies, engine::SceneObject& bullets);

// Builds the fight into `scene` (not yet loaded): the player at its start and
// `enemyCount` (0 to 9) enemy hulls in three rows above, noses down.
void BuildFightScene(engine::Scene& scene, int enemyCount = 3);

}  // namespace driftwing
