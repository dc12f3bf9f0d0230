#pragma once
// The arena's four edges, neon strips that brighten as the player's ship
// nears them, and the screenshot tool ("k" saves a picture).

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace driftwing {

// Builds "LeftWall", "RightWall", "TopWall" and "BottomWall", watching
// `player`, and "ScreenshotTaker". The scene must hold the main camera.
void BuildWallsAndScreenshotTaker(engine::Scene& scene, engine::SceneObject& player);

}  // namespace driftwing
