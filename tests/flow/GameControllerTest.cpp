// The session controller's singleton: the first one is `i`, a second one
// removes itself, and `i` is empty again once the controller is gone.

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "flow/GameController.h"

namespace driftwing {
namespace {

TEST(GameControllerTest, TheFirstIsTheInstanceASecondRemovesItself) {
  {
    engine::Scene scene;
    engine::SceneObject& first = scene.CreateObject("GameController");
    auto& controller = first.AddComponent<GameController>();
    engine::SceneObject& second = scene.CreateObject("GameController2");
    second.AddComponent<GameController>();
    scene.Load();
    EXPECT_EQ(GameController::i.Get(), &controller);
    EXPECT_TRUE(first.SurvivesLoads());
    scene.RunFrame();
    EXPECT_EQ(second.GetComponent<GameController>(), nullptr);
    EXPECT_FALSE(second.IsDestroyed()) << "its object stays";
    EXPECT_EQ(GameController::i.Get(), &controller);
    EXPECT_TRUE(controller.Enemies.empty());
  }
  EXPECT_FALSE(GameController::i) << "a scene torn down leaves no stale instance";
  engine::Scene next;
  auto& again = next.CreateObject("GameController").AddComponent<GameController>();
  next.Load();
  EXPECT_EQ(GameController::i.Get(), &again);
}

TEST(GameControllerTest, TheColourOfEightHexadecimalDigits) {
  const engine::Color green = GameController::HexRGBAToColor("31EE00FF");
  EXPECT_FLOAT_EQ(green.r, 49.0f / 255);
  EXPECT_FLOAT_EQ(green.g, 238.0f / 255);
  EXPECT_FLOAT_EQ(green.b, 0);
  EXPECT_FLOAT_EQ(green.a, 1);
  EXPECT_THROW(GameController::HexRGBAToColor("31EE00"), std::invalid_argument);
}

}  // namespace
}  // namespace driftwing
