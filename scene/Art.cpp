/*
 * Builds the shapes that sprites are drawn from, each a list of closed fills, closed outlines and
 * open strokes in a unit box from -0.5 to 0.5 on both axes. Every public function makes its art on
 * the first call, keeps it in a function-local static and hands out the same shared pointer from
 * then on, so callers share one immutable object. Ship hulls and rockets pass through helpers that
 * turn corner points or proportions into paths; the others push their paths directly. Most colours
 * are white at varying alpha, which leaves the hue to the renderer's tint.
 */
#include "scene/Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace driftwing::art {

namespace {

using engine::Color;
using engine::VectorArt;
using engine::VectorPath;
using Points = std::vector<glm::vec2>;

// The default line width, which only the two ship hulls take; other callers of Outline pass their
// own, from 0.02 for the bomb's ring to 0.2 for the gun barrel.
constexpr float kOutline = 0.06f;

// A closed path that is stroked, not filled: the last point joins the first, so callers must not
// repeat the first point at the end.
VectorPath Outline(Points points, Color color = {}, float width = kOutline) {
  return {std::move(points), color, true, false, width};
}

// A closed, filled path. The polygon filler fans triangles out from the first point, so a concave
// shape has to start at a corner that sees all the others.
VectorPath Fill(Points points, Color color) { return {std::move(points), color, true, true}; }

// An outlined hull with a faint body and a bright cockpit.
ArtPtr Hull(const Points& outline, const Points& cockpit) {
  // The outline's points serve twice, for the faint body and for the line around it, so the two
  // cannot drift apart. The order of points matters for the body: both callers start at the nose,
  // from which the notched tail can still be filled as a fan.
  VectorArt art;
  art.paths.push_back(Fill(outline, {1, 1, 1, 0.18f}));
  art.paths.push_back(Outline(outline));
  art.paths.push_back(Fill(cockpit, {1, 1, 1, 0.9f}));
  return std::make_shared<const VectorArt>(std::move(art));
}

// Corners run counterclockwise from the rightmost point. The start is not repeated at the end,
// since k stops at segments - 1 and the closed path adds the last edge. With 12 segments the
// corners lie 30 degrees apart.
Points Circle(float radius, int segments, glm::vec2 center = {0, 0}) {
  Points points;
  for (int k = 0; k < segments; ++k) {
    const float a =
        2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(segments);
    points.push_back(center + glm::vec2(radius * std::cos(a), radius * std::sin(a)));
  }
  return points;
}

}  // namespace

ArtPtr PlayerHull() {
  // Seen from the nose, the corners sweep steadily from one wing tip to the other, notch included,
  // which is what lets the concave arrowhead fill without overlap. Keep that sweep when moving a
  // point.
  static const ArtPtr art = Hull(
      {{0, 0.5f}, {0.42f, -0.4f}, {0.14f, -0.22f}, {0, -0.3f}, {-0.14f, -0.22f}, {-0.42f, -0.4f}},
      {{0, 0.2f}, {0.07f, 0}, {0, -0.08f}, {-0.07f, 0}});
  return art;
}

ArtPtr EnemyHull() {
  // The same rule holds here as for the player's hull: the nose comes first and the other corners
  // sweep round from it in order, through both notches of the tail.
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

// The flames split the box's width evenly, so the art spans the same width whatever their number;
// the caller's size decides how wide that is on the ship.
ArtPtr EngineFlame(int flames) {
  // All three variants are made together on the first call, with the art for n flames at index n -
  // 1.
  static const std::array<ArtPtr, 3> arts = [] {
    std::array<ArtPtr, 3> made;
    for (int n = 1; n <= 3; ++n) {
      VectorArt a;
      const float w = 1.0f / static_cast<float>(n);
      for (int k = 0; k < n; ++k) {
        // The centre of flame k's share of the width. For three flames w is 1/3 and the centres
        // fall at -1/3, 0 and 1/3; for two they fall at -0.25 and 0.25.
        const float cx = -0.5f + w * (static_cast<float>(k) + 0.5f);
        // The middle flame of three burns longest.
        const float tip = n == 3 && k != 1 ? -0.2f : -0.5f;
        a.paths.push_back(
            Fill({{cx - w / 2, 0.5f}, {cx + w / 2, 0.5f}, {cx, tip}}, {1, 1, 1, 0.8f}));
        // A brighter core inside each flame, two fifths as wide and half as long: a tip at -0.5
        // gives a core ending at 0, a tip at -0.2 one ending at 0.15.
        a.paths.push_back(
            Fill({{cx - w / 5, 0.5f}, {cx + w / 5, 0.5f}, {cx, (tip + 0.5f) / 2}}, {1, 1, 1, 1}));
      }
      made[static_cast<size_t>(n - 1)] = std::make_shared<const VectorArt>(std::move(a));
    }
    return made;
  }();
  // Counts outside the range are clamped, not refused: 0 or less gives the single flame and 4 or
  // more gives three, so the index stays within 0 to 2.
  return arts.at(static_cast<size_t>(std::clamp(flames, 1, 3) - 1));
}

ArtPtr GunBarrel() {
  static const ArtPtr art = [] {
    VectorArt a;
    // The barrel fills the whole box, so its proportions come entirely from the size it is drawn
    // at.
    const Points barrel{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    a.paths.push_back(Fill(barrel, {1, 1, 1, 0.5f}));
    a.paths.push_back(Outline(barrel, {1, 1, 1, 1}, 0.2f));
    return std::make_shared<const VectorArt>(std::move(a));
  }();
  return art;
}

ArtPtr RocketPod() {
  static const ArtPtr art = [] {
    VectorArt a;
    const Points pod{{0, 0.5f},      {0.3f, 0.25f},  {0.3f, -0.3f}, {0.5f, -0.5f},
                     {-0.5f, -0.5f}, {-0.3f, -0.3f}, {-0.3f, 0.25f}};
    a.paths.push_back(Fill(pod, {1, 1, 1, 0.3f}));
    a.paths.push_back(Outline(pod, {1, 1, 1, 1}, 0.1f));
    // The nose cone is filled again at full alpha, using the pod's own top three corners; change
    // them together.
    a.paths.push_back(Fill({{0, 0.5f}, {0.3f, 0.25f}, {-0.3f, 0.25f}}, {1, 1, 1, 1}));
    return std::make_shared<const VectorArt>(std::move(a));
  }();
  return art;
}

ArtPtr LaserEmitter() {
  static const ArtPtr art = [] {
    VectorArt a;
    const Points prism{{0, 0.3f}, {0.35f, 0.1f}, {0.25f, -0.5f}, {-0.25f, -0.5f}, {-0.35f, 0.1f}};
    a.paths.push_back(Fill(prism, {1, 1, 1, 0.3f}));
    a.paths.push_back(Outline(prism, {1, 1, 1, 1}, 0.1f));
    // The centre at 0.34 plus the radius of 0.16 puts the top of the lens exactly at 0.5, the
    // upper edge of the box.
    a.paths.push_back(Fill(Circle(0.16f, 12, {0, 0.34f}), {1, 1, 1, 1}));  // the lens
    return std::make_shared<const VectorArt>(std::move(a));
  }();
  return art;
}

ArtPtr MiniRocketPod() {
  static const ArtPtr art = [] {
    VectorArt a;
    // Two tubes side by side, each 0.4 wide: they span -0.45 to -0.05 and 0.05 to 0.45, which
    // leaves a gap of 0.1 between them for the outlines.
    for (float cx : {-0.25f, 0.25f}) {
      const Points tube{
          {cx, 0.5f}, {cx + 0.2f, 0.2f}, {cx + 0.2f, -0.5f}, {cx - 0.2f, -0.5f}, {cx - 0.2f, 0.2f}};
      a.paths.push_back(Fill(tube, {1, 1, 1, 0.35f}));
      a.paths.push_back(Outline(tube, {1, 1, 1, 1}, 0.1f));
    }
    return std::make_shared<const VectorArt>(std::move(a));
  }();
  return art;
}

ArtPtr BombBay() {
  static const ArtPtr art = [] {
    VectorArt a;
    a.paths.push_back(Fill(Circle(0.42f, 16), {1, 1, 1, 0.35f}));
    a.paths.push_back(Outline(Circle(0.42f, 16), {1, 1, 1, 1}, 0.1f));
    // An open stroke of two points, so it is built directly: Outline and Fill both make closed
    // paths.
    a.paths.push_back({{{-0.3f, 0}, {0.3f, 0}}, {1, 1, 1, 1}, false, false, 0.12f});
    return std::make_shared<const VectorArt>(std::move(a));
  }();
  return art;
}

ArtPtr Turret() {
  static const ArtPtr art = [] {
    VectorArt a;
    a.paths.push_back(Fill(Circle(0.3f, 16), {1, 1, 1, 0.4f}));
    a.paths.push_back(Outline(Circle(0.3f, 16), {1, 1, 1, 1}, 0.1f));
    // The barrel starts at the centre of the box, under the hub's middle, and reaches the top
    // edge, so turning the art about its centre swings the muzzle round the hub.
    a.paths.push_back({{{0, 0}, {0, 0.5f}}, {1, 1, 1, 1}, false, false, 0.16f});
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
    // Two open strokes of equal length and width crossing at the centre make the plus.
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

namespace {

// A rocket's proportions in its unit box, nose up.
struct RocketBody {
  float halfWidth;
  float shoulder;  // where the nose cone meets the body
  float finRoot;   // where the fins leave the body
  // Given for the right-hand fin; RocketArt mirrors x for the left one.
  glm::vec2 finTip;
  float nozzle;  // half the nozzle's width
  bool brightNose;
};

// Shared by both rockets. The nose is fixed at 0.5, the body's end at -0.3 and the flame's tip at
// -0.5, so the shoulder and the fin root have to lie between -0.3 and 0.5.
ArtPtr RocketArt(const RocketBody& r) {
  VectorArt a;
  const float w = r.halfWidth;
  const Points body{{0, 0.5f}, {w, r.shoulder}, {w, -0.3f}, {-w, -0.3f}, {-w, r.shoulder}};
  // The sign mirrors the fin: for Rocket it runs from 0.14 to a tip at 0.4 on the right, and from
  // -0.14 to -0.4 on the left.
  for (float side : {-1.0f, 1.0f})
    a.paths.push_back(
        Fill({{side * w, r.finRoot}, {side * r.finTip.x, r.finTip.y}, {side * w, -0.3f}},
             {1, 1, 1, 0.9f}));
  a.paths.push_back(Fill(body, {1, 1, 1, 0.45f}));
  a.paths.push_back(Outline(body, {1, 1, 1, 1}, 0.1f));
  if (r.brightNose) a.paths.push_back(Fill({{0, 0.5f}, {w, r.shoulder}, {-w, r.shoulder}}, {}));
  // The one path here that is not white: a warm triangle from the body's end down to the bottom of
  // the box.
  a.paths.push_back(Fill({{-r.nozzle, -0.3f}, {r.nozzle, -0.3f}, {0, -0.5f}}, {1, 0.9f, 0.5f, 1}));
  return std::make_shared<const VectorArt>(std::move(a));
}

}  // namespace

ArtPtr Rocket() {
  static const ArtPtr art = RocketArt({0.14f, 0.28f, -0.06f, {0.4f, -0.42f}, 0.1f, true});
  return art;
}

ArtPtr MiniRocket() {
  static const ArtPtr art = RocketArt({0.22f, 0.2f, 0, {0.45f, -0.45f}, 0.14f, false});
  return art;
}

ArtPtr Bomb() {
  static const ArtPtr art = [] {
    VectorArt a;
    a.paths.push_back(Fill(Circle(0.5f, 32), {1, 1, 1, 0.08f}));  // the blast's reach
    a.paths.push_back(Outline(Circle(0.48f, 32), {1, 1, 1, 0.35f}, 0.02f));
    constexpr int kSpikes = 8;
    for (int k = 0; k < kSpikes; ++k) {
      const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kSpikes;
      // A unit vector pointing outward and the same vector turned by a quarter, so one triangle
      // formula serves each direction. At k = 0 the spike has its base corners at (0.2, 0.06) and
      // (0.2, -0.06) and its tip at (0.36, 0).
      const glm::vec2 out(std::cos(t), std::sin(t)), side(-out.y, out.x);
      a.paths.push_back(
          Fill({out * 0.2f + side * 0.06f, out * 0.36f, out * 0.2f - side * 0.06f}, {1, 1, 1, 1}));
    }
    // The radius of 0.22 covers the spikes' base corners, which lie about 0.21 from the centre, so
    // no gap shows between spike and body.
    a.paths.push_back(Fill(Circle(0.22f, 20), {1, 1, 1, 0.55f}));
    a.paths.push_back(Outline(Circle(0.22f, 20), {1, 1, 1, 1}, 0.05f));
    a.paths.push_back(Fill(Circle(0.09f, 12), {1, 1, 0.75f, 1}));  // the hot core
    return std::make_shared<const VectorArt>(std::move(a));
  }();
  return art;
}

ArtPtr WallStrip() {
  // The glow takes the full width and the core the middle two fifths; both run the full height, so
  // strips set end to end join without a break.
  static const ArtPtr art = [] {
    VectorArt a;
    a.paths.push_back(
        Fill({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {1, 1, 1, 0.25f}));
    a.paths.push_back(
        Fill({{-0.2f, -0.5f}, {0.2f, -0.5f}, {0.2f, 0.5f}, {-0.2f, 0.5f}}, {1, 1, 1, 1}));
    return std::make_shared<const VectorArt>(std::move(a));
  }();
  return art;
}

}  // namespace driftwing::art
