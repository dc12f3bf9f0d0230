#include "engine/FreeCircleGrid.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Two circles that overlap by b2TestOverlap's rule are nearer than the sum
// of their radii and a few millionths; cells and reaches leave this more.
constexpr float kMargin = 0.01f;
// The narrowest cell: a grid of tiny cells costs more looks than it saves.
constexpr float kSmallestCell = 0.25f;

// A cell's and its layer's bucket; collisions only cost a look.
uint32_t BucketOf(int layer, int x, int y, uint32_t mask) {
  const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                     static_cast<uint32_t>(layer) * 83492791u;
  return h & mask;
}

// Counts `indices`' circles by layer into `start` and lists them layer by
// layer, each layer's in their order (a counting sort).
template <class Keep>
void ByLayer(const std::vector<FreeCircleGrid::Circle>& circles, Keep&& keep,
             std::array<uint32_t, FreeCircleGrid::kLayerCount + 1>& start,
             std::vector<uint32_t>& out) {
  start.fill(0);
  for (const FreeCircleGrid::Circle& circle : circles)
    if (keep(circle)) ++start[static_cast<size_t>(circle.layer) + 1];
  for (int layer = 0; layer < FreeCircleGrid::kLayerCount; ++layer) start[layer + 1] += start[layer];
  out.resize(start[FreeCircleGrid::kLayerCount]);
  std::array<uint32_t, FreeCircleGrid::kLayerCount> next{};
  std::copy(start.begin(), start.end() - 1, next.begin());
  for (uint32_t i = 0; i < circles.size(); ++i)
    if (keep(circles[i])) out[next[circles[i].layer]++] = i;
}

}  // namespace

bool FreeCircleGrid::CirclesOverlap(const b2Vec2& a, float radiusA, const b2Vec2& b,
                                    float radiusB) {
  // b2TestOverlap: GJK on two points, then the radii.
  const float distance = b2Distance(a, b);
  const float radii = radiusA + radiusB;
  if (distance > radii && distance > b2_epsilon) return distance - radii < 10.0f * b2_epsilon;
  return true;
}

void FreeCircleGrid::Clear() {
  circles_.clear();
  layers_ = 0;
}

void FreeCircleGrid::Add(const Circle& circle) {
  circles_.push_back(circle);
  layers_ = static_cast<LayerMask>(layers_ | (1u << circle.layer));
}

// The radius nine circles in ten have at most: the bolts of a fight, not the
// odd large trigger among them.
float FreeCircleGrid::CommonRadius() {
  radii_.clear();
  for (const Circle& circle : circles_) radii_.push_back(circle.radius);
  const auto at = radii_.begin() + static_cast<std::ptrdiff_t>((radii_.size() - 1) * 9 / 10);
  std::nth_element(radii_.begin(), at, radii_.end());
  return *at;
}

int FreeCircleGrid::CellOf(float coordinate) const {
  const float cell = std::floor(coordinate / cellSize_);
  // Far outside any arena, cells clamp: a few extra looks, never a miss.
  return static_cast<int>(std::clamp(cell, -1.0e6f, 1.0e6f));
}

void FreeCircleGrid::Build() {
  if (circles_.empty()) return;
  commonRadius_ = CommonRadius();
  cellSize_ = std::max(2.0f * commonRadius_, kSmallestCell) + kMargin;
  const float common = commonRadius_;
  ByLayer(circles_, [common](const Circle& c) { return c.radius <= common; }, griddedStart_,
          gridded_);
  ByLayer(circles_, [common](const Circle& c) { return c.radius > common; }, largeStart_, large_);

  uint32_t buckets = 64;
  while (buckets < 2 * gridded_.size()) buckets *= 2;
  bucketMask_ = buckets - 1;
  bucketStart_.assign(buckets + 1, 0);
  for (uint32_t i : gridded_) {
    Circle& circle = circles_[i];
    circle.cellX = CellOf(circle.centre.x);
    circle.cellY = CellOf(circle.centre.y);
    ++bucketStart_[BucketOf(circle.layer, circle.cellX, circle.cellY, bucketMask_) + 1];
  }
  for (uint32_t k = 0; k < buckets; ++k) bucketStart_[k + 1] += bucketStart_[k];
  cellOrder_.resize(gridded_.size());
  cursors_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  for (uint32_t i : gridded_) {
    const Circle& circle = circles_[i];
    cellOrder_[cursors_[BucketOf(circle.layer, circle.cellX, circle.cellY, bucketMask_)]++] = i;
  }
}

template <class Visit>
void FreeCircleGrid::VisitCell(int layer, int x, int y, Visit&& visit) const {
  const uint32_t bucket = BucketOf(layer, x, y, bucketMask_);
  for (uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
    const uint32_t index = cellOrder_[k];
    const Circle& circle = circles_[index];
    if (circle.layer == layer && circle.cellX == x && circle.cellY == y) visit(index, circle);
  }
}

template <class Visit>
void FreeCircleGrid::VisitBox(int layer, const b2Vec2& lower, const b2Vec2& upper,
                              Visit&& visit) const {
  const int x0 = CellOf(lower.x), x1 = CellOf(upper.x);
  const int y0 = CellOf(lower.y), y1 = CellOf(upper.y);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) VisitCell(layer, x, y, visit);
}

void FreeCircleGrid::TouchEachOther(const std::array<uint16_t, kLayerCount>& meets,
                                    std::vector<Pair>& out) const {
  if (circles_.empty()) return;
  for (int a = 0; a < kLayerCount; ++a) {
    if (((layers_ >> a) & 1u) == 0) continue;
    for (int b = a; b < kLayerCount; ++b)
      if (((layers_ >> b) & 1u) != 0 && ((meets[a] >> b) & 1u) != 0) TouchLayers(a, b, out);
  }
}

// Each pair of layers that meet once. Between two layers, the fewer gridded
// circles look round them for the others (a few ships among hundreds of
// shots look, not the shots); within one, each pair from its earlier circle.
// A large circle looks over the cells its reach covers, and large circles
// meet each other directly: they are few.
void FreeCircleGrid::TouchLayers(int a, int b, std::vector<Pair>& out) const {
  const auto touch = [&out](const Circle& x, const Circle& y) {
    if (x.body != y.body && CirclesOverlap(x.centre, x.radius, y.centre, y.radius))
      out.push_back({x.collider, y.collider});
  };
  const bool fewerInA = griddedStart_[a + 1] - griddedStart_[a] <= griddedStart_[b + 1] - griddedStart_[b];
  const int looking = fewerInA ? a : b, found = fewerInA ? b : a;
  for (uint32_t k = griddedStart_[looking]; k < griddedStart_[looking + 1]; ++k) {
    const uint32_t i = gridded_[k];
    const Circle& self = circles_[i];
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        VisitCell(found, self.cellX + dx, self.cellY + dy, [&](uint32_t j, const Circle& other) {
          if (a != b || j > i) touch(self, other);
        });
  }

  const auto largeAgainstGridded = [&](int largeLayer, int griddedLayer) {
    for (uint32_t k = largeStart_[largeLayer]; k < largeStart_[largeLayer + 1]; ++k) {
      const Circle& self = circles_[large_[k]];
      const float reach = self.radius + commonRadius_ + kMargin;
      VisitBox(griddedLayer, self.centre - b2Vec2(reach, reach), self.centre + b2Vec2(reach, reach),
               [&](uint32_t, const Circle& other) { touch(self, other); });
    }
  };
  largeAgainstGridded(a, b);
  if (a != b) largeAgainstGridded(b, a);

  for (uint32_t k = largeStart_[a]; k < largeStart_[a + 1]; ++k) {
    const uint32_t first = a == b ? k + 1 : largeStart_[b];
    for (uint32_t m = first; m < largeStart_[b + 1]; ++m)
      touch(circles_[large_[k]], circles_[large_[m]]);
  }
}

void FreeCircleGrid::TouchFixture(b2Fixture& fixture, const b2Transform& xf,
                                  LayerMask layers, std::vector<Pair>& out) const {
  if (circles_.empty()) return;
  Collider2D* owner = reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
  const b2Shape* shape = fixture.GetShape();
  const bool round = shape->GetType() == b2Shape::e_circle;
  const b2Vec2 centre =
      round ? b2Mul(xf, static_cast<const b2CircleShape*>(shape)->m_p) : b2Vec2_zero;
  const auto visit = [&](uint32_t, const Circle& circle) {
    bool overlap;
    if (round) {
      overlap = CirclesOverlap(centre, shape->m_radius, circle.centre, circle.radius);
    } else {
      // Box2D puts the polygon first in a pair with a circle.
      b2CircleShape other;
      other.m_radius = circle.radius;
      overlap = b2TestOverlap(shape, 0, &other, 0, xf, *circle.xf);
    }
    if (overlap) out.push_back({owner, circle.collider});
  };
  const b2AABB& box = fixture.GetAABB(0);
  const float reach = cellSize_ * 0.5f;  // more than any gridded circle's radius
  const b2Vec2 grow(reach, reach);
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (((layers & layers_) >> layer & 1u) == 0) continue;
    VisitBox(layer, box.lowerBound - grow, box.upperBound + grow, visit);
    for (uint32_t k = largeStart_[layer]; k < largeStart_[layer + 1]; ++k) {
      const Circle& circle = circles_[large_[k]];
      const float r = circle.radius + kMargin;
      if (circle.centre.x + r < box.lowerBound.x || circle.centre.x - r > box.upperBound.x ||
          circle.centre.y + r < box.lowerBound.y || circle.centre.y - r > box.upperBound.y)
        continue;
      visit(large_[k], circle);
    }
  }
}

}  // namespace engine
