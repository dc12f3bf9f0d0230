/*
 * Derives the arena's half size from the main camera and the screen on each call, and measures
 * offsets across its wrapping edges.
 */
#include "combat/Arena.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Scene.h"

namespace driftwing {

std::optional<ArenaHalfSize> ArenaOf(const engine::Scene& scene) {
  const engine::Camera* camera = engine::Camera::Main(scene);
  if (!camera) return std::nullopt;
  const float hh = camera->OrthographicSize();
  return ArenaHalfSize{scene.GetScreen().Aspect() * hh, hh};
}

namespace {
// `d` moved by whole periods of 2 × half into [-half, half].
float Wrapped(float d, float half) {
  if (half <= 0) return d;
  // With half = 3, d = 5 is round(5 / 6) = 1 period off, giving 5 - 6 = -1.
  return d - 2 * half * std::round(d / (2 * half));
}
}  // namespace

glm::vec2 ShortestOffset(const ArenaHalfSize& arena, glm::vec2 from, glm::vec2 to) {
  const glm::vec2 d = to - from;
  return {Wrapped(d.x, arena.hw), Wrapped(d.y, arena.hh)};
}

}  // namespace driftwing
