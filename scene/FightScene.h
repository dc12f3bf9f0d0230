#pragma once
// A fight on its own: camera, containers, the player's ship and a number of
// enemy hulls, kept going by a referee. Used by the tests, the benchmark and
// the app until the session controller builds levels.

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace driftwing {

// The camera's orthographic size: an arena 10 units high, about 5.6 wide on a
// 9:16 portrait screen, some eight ship lengths across.
inline constexpr float kArenaHalfHeight = 5;

// The start of the k-th enemy hull (0 to 8): three rows of three above the
// player, filled middle first, rows from the top.
glm::vec3 EnemySlot(int k);

// Builds the fight into `scene` (not yet loaded): the player at its start and
// `enemyCount` (0 to 9) enemy hulls in three rows above, noses down.
void BuildFightScene(engine::Scene& scene, int enemyCount = 3);

}  // namespace driftwing
