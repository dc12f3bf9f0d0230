#include "combat/Arena.h"

#include "engine/Camera.h"
#include "engine/Scene.h"

namespace driftwing {

std::optional<ArenaHalfSize> ArenaOf(const engine::Scene& scene) {
  const engine::Camera* camera = engine::Camera::Main(scene);
  if (!camera) return std::nullopt;
  const float hh = camera->OrthographicSize();
  return ArenaHalfSize{scene.GetScreen().Aspect() * hh, hh};
}

}  // namespace driftwing
