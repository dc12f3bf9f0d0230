// The camera fitted to the background on screens of several shapes.

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "view/MainCamera.h"

namespace {

// A scene of a `w` × `h` screen with a background sprite of `size` and the
// main camera fitted to it, loaded.
engine::Camera& FittedCamera(engine::Scene& scene, int w, int h, glm::vec2 size) {
  engine::Screen screen;
  screen.width = w;
  screen.height = h;
  scene.SetScreen(screen);
  auto& background = scene.CreateObject("Background")
                         .AddComponent<engine::SpriteRenderer>(nullptr, size, engine::Color{});
  engine::SceneObject& cameraObject = scene.CreateObject("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>(1.0f);
  cameraObject.AddComponent<driftwing::MainCamera>().background = background;
  scene.Load();
  return camera;
}

TEST(MainCameraTest, ShowsTheWholeBackground) {
  struct Case {
    int w, h;
    glm::vec2 background;
    float size, arenaWidth;
  } cases[] = {
      {1080, 1920, {10, 20}, 10.0f, 11.25f},          // wider than the picture: fills the height
      {1080, 2400, {10, 20}, 0.5f / 0.45f * 10, 10},  // narrower: fills the width exactly
      {1000, 2000, {10, 20}, 10.0f, 10.0f},           // same shape
      {720, 1280, {5.625f, 10}, 5.0f, 5.625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine::Scene scene;
    const engine::Camera& camera = FittedCamera(scene, c.w, c.h, c.background);
    EXPECT_NEAR(camera.OrthographicSize(), c.size, 1e-4f);
    EXPECT_NEAR(scene.GetScreen().Aspect() * camera.OrthographicSize() * 2, c.arenaWidth, 1e-4f);
  }
}

TEST(MainCameraTest, TheBackgroundsScaleCounts) {
  engine::Scene scene;
  engine::Screen screen;
  screen.width = 1080;
  screen.height = 1920;
  scene.SetScreen(screen);
  engine::SceneObject& back = scene.CreateObject("Background");
  back.GetTransform().SetLocalScale({2, 2, 1});
  auto& sprite =
      back.AddComponent<engine::SpriteRenderer>(nullptr, glm::vec2(5, 10), engine::Color{});
  engine::SceneObject& cameraObject = scene.CreateObject("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  cameraObject.AddComponent<driftwing::MainCamera>().background = sprite;
  scene.Load();
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 10.0f);
}

// A window resized in play: the camera is fitted again to each new screen,
// as it would have been had the game started on it.
TEST(MainCameraTest, AResizedScreenIsFittedAgain) {
  engine::Scene scene;
  const engine::Camera& camera = FittedCamera(scene, 540, 960, {5.625f, 10});
  engine::Screen screen = scene.GetScreen();
  const struct {
    int w, h;
    float size;
  } resizes[] = {
      {400, 3000, 0.5625f / (400.0f / 3000) * 5},  // very tall: the whole width still shows
      {3000, 400, 5},                              // very wide: the height fills
      {540, 960, 5},
  };
  for (const auto& r : resizes) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    screen.width = r.w;
    screen.height = r.h;
    scene.SetScreen(screen);
    scene.RunFrame();
    EXPECT_NEAR(camera.OrthographicSize(), r.size, 1e-4f);
  }
}

}  // namespace
