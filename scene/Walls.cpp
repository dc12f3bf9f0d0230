#include "scene/Walls.h"

#include <array>

#include "combat/Wall.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "scene/Art.h"
#include "view/ScreenshotTaker.h"

namespace driftwing {

namespace {

constexpr float kThickness = 0.16f;  // world units; half of it lies past the edge
// The top and bottom strips span any screen's width: the camera shows the
// whole background and, on a wide screen, more; the widest picture the game
// draws, 8192 × 16 pixels, shows 10 × 512 units. The side strips stop 0.1
// short of them at each end.
constexpr float kAcross = 5200;
constexpr int kWallSorting = -10;  // over the stars, under everything that flies
constexpr engine::Color kWallColor{0.3f, 0.9f, 1, 0.3f};

struct WallPlace {
  const char* name;
  Wall::PositionState edge;
  float degrees;  // the strip's art runs along y
  glm::vec2 scale;
};
constexpr std::array<WallPlace, 4> kWalls{{
    {"LeftWall", Wall::PositionState::Left, 0, {kThickness, 1}},
    {"RightWall", Wall::PositionState::Right, 0, {kThickness, 1}},
    {"TopWall", Wall::PositionState::Top, 90, {kThickness, kAcross}},
    {"BottomWall", Wall::PositionState::Bottom, 90, {kThickness, kAcross}},
}};

}  // namespace

void BuildWallsAndScreenshotTaker(engine::Scene& scene, engine::SceneObject& player) {
  for (const WallPlace& place : kWalls) {
    engine::SceneObject& o = scene.CreateObject(place.name);
    o.GetTransform().SetLocalRotation(engine::RotationZ(place.degrees));
    o.GetTransform().SetLocalScale({place.scale, 1});
    o.AddComponent<engine::SpriteRenderer>(art::WallStrip(), glm::vec2(1), kWallColor)
        .SetSortingOrder(kWallSorting);
    auto& wall = o.AddComponent<Wall>();
    wall.playerTransform = player;
    wall.positionState = place.edge;
  }
  scene.CreateObject("ScreenshotTaker").AddComponent<ScreenshotTaker>();
}

}  // namespace driftwing
