#pragma once
// The arena: the rectangle centred on the world origin that the main camera
// shows. Half its height is the camera's orthographic size, half its width
// that times the screen's aspect (width over height, in pixels). Ships wrap
// at its edges and the walls mark them; both read it afresh every frame.

#include <glm/glm.hpp>
#include <optional>

namespace engine {
class Scene;
}

namespace driftwing {

struct ArenaHalfSize {
  float hw;  // half the width, world units
  float hh;  // half the height
};

// Empty when the scene has no main camera.
std::optional<ArenaHalfSize> ArenaOf(const engine::Scene& scene);

// The shortest way from `from` to `to` when the edges wrap: each axis's
// difference brought within half the arena's width or height of zero.
glm::vec2 ShortestOffset(const ArenaHalfSize& arena, glm::vec2 from, glm::vec2 to);

}  // namespace driftwing
