#include "scene/Background.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "view/MainCamera.h"

namespace driftwing {
namespace {

using engine::Color;
using engine::VectorPath;

constexpr int kStars = 240;
constexpr int kDistantStars = 900;
constexpr float kDistantSize = 32.0f;  // world units across, each way
constexpr int kBackgroundSorting = -100;
constexpr int kNebulaLayers = 6;
// The camera clears to this; the field itself is only stars and glows, so a
// screen wider than the field shows the same space around it.
constexpr Color kSpace{0.012f, 0.012f, 0.035f, 1.0f};
// Star tints: mostly white-blue, some cyan and magenta, for the neon palette.
constexpr Color kStarTints[] = {{0.85f, 0.9f, 1.0f, 1.0f},
                                {0.85f, 0.9f, 1.0f, 1.0f},
                                {0.4f, 0.95f, 1.0f, 1.0f},
                                {1.0f, 0.45f, 0.85f, 1.0f}};

// Its own stream: the star field must not move the game's draws.
class Scatter {
 public:
  float Unit() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint32_t state_ = 20240611u;
};

// A regular polygon in the unit box, corrected so it looks round on a
// sprite `aspect` times as wide as high.
std::vector<glm::vec2> Disc(glm::vec2 center, float radius, int sides, float aspect) {
  std::vector<glm::vec2> points;
  for (int k = 0; k < sides; ++k) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / sides;
    points.push_back(center + glm::vec2(radius * std::cos(a) / aspect, radius * std::sin(a)));
  }
  return points;
}

// A faint glow of stacked translucent discs.
void AddNebula(engine::VectorArt& art, glm::vec2 center, float radius, Color tint, float aspect) {
  for (int layer = 0; layer < kNebulaLayers; ++layer) {
    Color c = tint;
    c.a = 0.016f;
    const float shrink = 1.0f - 0.85f * static_cast<float>(layer) / kNebulaLayers;
    art.paths.push_back({Disc(center, radius * shrink, 24, aspect), c, true, true});
  }
}

// `count` stars over the unit box of a sprite `aspect` times as wide as high,
// `scale` times the size of the field's own and `dim` times as bright.
void AddStars(engine::VectorArt& art, int count, float aspect, float scale, float dim,
              Scatter& scatter) {
  for (int k = 0; k < count; ++k) {
    const glm::vec2 at(scatter.Range(-0.49f, 0.49f), scatter.Range(-0.49f, 0.49f));
    const float bright = scatter.Unit();
    Color c = kStarTints[static_cast<int>(scatter.Unit() * 3.999f)];
    c.a = (0.25f + 0.75f * bright * bright) * dim;
    const float r = (0.0012f + 0.0028f * bright * bright) * scale;
    // Bright stars are four-pointed sparkles, the rest tiny diamonds.
    if (bright > 0.93f) {
      const float s = r * 3.2f, w = r * 0.5f;
      const glm::vec2 x(1.0f / aspect, 0.0f), y(0.0f, 1.0f);
      art.paths.push_back({{at + y * s, at + x * w, at - y * s, at - x * w}, c, true, true});
      art.paths.push_back({{at + x * s, at + y * w, at - x * s, at - y * w}, c, true, true});
    } else {
      art.paths.push_back({Disc(at, r, 4, aspect), c, true, true});
    }
  }
}

std::shared_ptr<const engine::VectorArt> StarField() {
  const float aspect = kBackgroundWidth / kBackgroundHeight;
  engine::VectorArt art;
  AddNebula(art, {-0.22f, 0.28f}, 0.2f, {0.25f, 0.35f, 1.0f, 1.0f}, aspect);
  AddNebula(art, {0.26f, -0.18f}, 0.16f, {0.9f, 0.2f, 0.8f, 1.0f}, aspect);
  Scatter scatter;
  AddStars(art, kStars, aspect, 1.0f, 1.0f, scatter);
  return std::make_shared<const engine::VectorArt>(std::move(art));
}

// Sparse dim stars far around the field, for screens wider (or taller) than
// it: the camera shows the whole field and, on such a screen, more.
std::shared_ptr<const engine::VectorArt> DistantStars() {
  engine::VectorArt art;
  Scatter scatter;
  AddStars(art, kDistantStars, 1.0f, kBackgroundHeight / kDistantSize, 0.55f, scatter);
  return std::make_shared<const engine::VectorArt>(std::move(art));
}

}  // namespace

engine::SceneObject& BuildCameraAndBackground(engine::Scene& scene) {
  engine::SceneObject& distant = scene.CreateObject("DistantStars");
  distant.AddComponent<engine::SpriteRenderer>(DistantStars(), glm::vec2(kDistantSize), Color{})
      .SetSortingOrder(kBackgroundSorting - 1);
  engine::SceneObject& background = scene.CreateObject("Background");
  auto& sprite = background.AddComponent<engine::SpriteRenderer>(
      StarField(), glm::vec2(kBackgroundWidth, kBackgroundHeight), Color{});
  sprite.SetSortingOrder(kBackgroundSorting);

  engine::SceneObject& camera = scene.CreateObject("MainCamera");
  camera.AddComponent<engine::Camera>(kArenaHalfHeight).SetBackground(kSpace);
  camera.AddComponent<MainCamera>().background = sprite;
  return camera;
}

}  // namespace driftwing
