#pragma once
// The camera and the star field behind the arena. The camera is fitted to
// the star field (MainCamera), so the field's size sets the arena's.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace driftwing {

// The star field's size in world units: a 9:16 portrait, ten units high.
inline constexpr float kBackgroundHeight = 10.0f;
inline constexpr float kBackgroundWidth = kBackgroundHeight * 9.0f / 16.0f;
// Half the arena's height: the camera's orthographic size on a portrait
// screen, where the field fills the height.
inline constexpr float kArenaHalfHeight = kBackgroundHeight / 2;

// Builds "MainCamera" (a camera fitted on creation) and "Background".
engine::SceneObject& BuildCameraAndBackground(engine::Scene& scene);

}  // namespace driftwing
