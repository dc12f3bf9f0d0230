#pragma once
// The free bodies' circles at one step's start, in a uniform grid hashed
// with their layer into buckets, for finding which of them touch each other
// and the world's fixtures (Physics2D). A pair is found once, whichever way
// round; the caller orders what it finds.
//
// The cell is sized for the common circle, not the largest: two common
// circles that touch lie in neighbouring cells, and a circle larger than
// that (an explosion's trigger among hundreds of bolts) is kept off the grid
// and looks over every cell its reach covers, so one large circle does not
// coarsen the grid for every bolt. Overlap is Box2D's own rule
// (b2TestOverlap), in closed form for two circles.

#include <box2d/b2_math.h>

#include <array>
#include <cstdint>
#include <vector>

class b2Fixture;

namespace engine {

class Collider2D;

class FreeCircleGrid {
 public:
  static constexpr int kLayerCount = 16;
  using LayerMask = uint16_t;

  struct Circle {
    b2Vec2 centre;
    float radius;
    int layer;                // 0 .. kLayerCount - 1
    const void* body;         // circles of one body never touch each other
    const b2Transform* xf;    // the body's transform, for polygon tests
    Collider2D* collider;
    int cellX = 0, cellY = 0;
  };

  // Empties the grid for the next step.
  void Clear();
  void Add(const Circle& circle);
  // Places the added circles in their cells; then they can be searched.
  void Build();
  bool Empty() const { return circles_.empty(); }
  // The layers that have a circle.
  LayerMask Layers() const { return layers_; }
  float CellSize() const { return cellSize_; }

  struct Pair {
    Collider2D* a;
    Collider2D* b;
  };
  // Adds to `out` each overlapping pair of circles of two different bodies
  // whose layers meet (bit b of meets[a]), once.
  void TouchEachOther(const std::array<uint16_t, kLayerCount>& meets, std::vector<Pair>& out) const;
  // Adds to `out` (the fixture's collider first) each circle on one of
  // `layers` that the fixture, on a body at `xf`, overlaps.
  void TouchFixture(b2Fixture& fixture, const b2Transform& xf, LayerMask layers,
                    std::vector<Pair>& out) const;

  // Box2D's overlap of two circles, without its general machinery.
  static bool CirclesOverlap(const b2Vec2& a, float radiusA, const b2Vec2& b, float radiusB);

 private:
  template <class Visit>
  void VisitCell(int layer, int x, int y, Visit&& visit) const;
  // Every gridded circle of `layer` in the cells the box covers.
  template <class Visit>
  void VisitBox(int layer, const b2Vec2& lower, const b2Vec2& upper, Visit&& visit) const;
  void TouchLayers(int a, int b, std::vector<Pair>& out) const;
  float CommonRadius();
  int CellOf(float coordinate) const;

  std::vector<Circle> circles_;
  std::vector<uint32_t> gridded_;  // the circles in cells, layer by layer
  std::vector<uint32_t> large_;    // the circles too large for a cell, layer by layer
  std::array<uint32_t, kLayerCount + 1> griddedStart_{};
  std::array<uint32_t, kLayerCount + 1> largeStart_{};
  // Bucket k's circles are cellOrder_[bucketStart_[k] .. bucketStart_[k + 1]).
  std::vector<uint32_t> bucketStart_;
  std::vector<uint32_t> cellOrder_;
  std::vector<uint32_t> cursors_;  // the buckets' fill cursors
  std::vector<float> radii_;       // scratch for the common radius
  float cellSize_ = 1.0f;
  float commonRadius_ = 0.0f;
  uint32_t bucketMask_ = 0;
  LayerMask layers_ = 0;
};

}  // namespace engine
