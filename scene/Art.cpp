#include "scene/Art.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace driftwing::art {

namespace {

using engine::Color;
using engine::VectorArt;
using engine::VectorPath;
using Points = std::vector<glm::vec2>;

constexpr float kOutline = 0.06f;

VectorPath Outline(Points points, Color color = {}, float width = kOutline) {
  return {std::move(points), color, true, false, width};
}

VectorPath Fill(Points points, Color color) { return {std::move(points), color, true, true}; }

// An outlined hull with a faint body and a bright cockpit.
ArtPtr Hull(const Points& outline, const Points& cockpit) {
  VectorArt art;
  art.paths.push_back(Fill(outline, {1, 1, 1, 0.18f}));
  art.paths.push_back(Outline(outline));
  art.paths.push_back(Fill(cockpit, {1, 1, 1, 0.9f}));
  return std::make_shared<const VectorArt>(std::move(art));
}

Points Circle(float radius, int segments) {
  Points points;
  for (int k = 0; k < segments; ++k) {
    const float a =
        2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(segments);
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

}  // namespace

ArtPtr PlayerHull() {
  static const ArtPtr art = Hull(
      {{0, 0.5f}, {0.42f, -0.4f}, {0.14f, -0.22f}, {0, -0.3f}, {-0.14f, -0.22f}, {-0.42f, -0.4f}},
      {{0, 0.2f}, {0.07f, 0}, {0, -0.08f}, {-0.07f, 0}});
  return art;
}

ArtPtr EnemyHull() {
  static const ArtPtr art = Hull({{0, 0.45f},
                                  {0.3f, 0.1f},
                                  {0.45f, -0.38f},
                                  {0.15f, -0.2f},
                                  {0, -0.4f},
                                  {-0.15f, -0.2f},
                                  {-0.45f, -0.38f},
                                  {-0.3f, 0.1f}},
                                 {{0, 0.18f}, {0.08f, -0.02f}, {0, -0.12f}, {-0.08f, -0.02f}});
  return art;
}

ArtPtr EngineGlow() {
  static const ArtPtr art = [] {
    VectorArt a;
    a.paths.push_back(Fill({{-0.09f, -0.3f}, {0.09f, -0.3f}, {0, -0.5f}}, {1, 1, 1, 0.85f}));
    return std::make_shared<const VectorArt>(std::move(a));
  }();
  return art;
}

ArtPtr ShieldBubble() {
  static const ArtPtr art = [] {
    VectorArt a;
    a.paths.push_back(Fill(Circle(0.5f, 32), {1, 1, 1, 0.12f}));
    a.paths.push_back(Outline(Circle(0.5f, 32), {1, 1, 1, 1}, 0.025f));
    return std::make_shared<const VectorArt>(std::move(a));
  }();
  return art;
}

ArtPtr Bar() {
  static const ArtPtr art = [] {
    VectorArt a;
    a.paths.push_back(Fill({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {}));
    return std::make_shared<const VectorArt>(std::move(a));
  }();
  return art;
}

ArtPtr HullPlusMark() {
  static const ArtPtr art = [] {
    VectorArt a;
    a.paths.push_back({{{0, -0.4f}, {0, 0.4f}}, {}, false, false, 0.22f});
    a.paths.push_back({{{-0.4f, 0}, {0.4f, 0}}, {}, false, false, 0.22f});
    return std::make_shared<const VectorArt>(std::move(a));
  }();
  return art;
}

ArtPtr Bolt() {
  static const ArtPtr art = [] {
    VectorArt a;
    const Points diamond{{0, 0.5f}, {0.3f, 0}, {0, -0.5f}, {-0.3f, 0}};
    a.paths.push_back(Fill(diamond, {1, 1, 1, 0.55f}));
    a.paths.push_back(Outline(diamond, {1, 1, 1, 1}, 0.12f));
    return std::make_shared<const VectorArt>(std::move(a));
  }();
  return art;
}

}  // namespace driftwing::art
