#pragma once
// The scene's 2D physics world, on Box2D 2.4: gravity 0, no sleeping, one
// step per frame (step 2 of Scene::RunFrame). The transform is the truth for
// game code: a transform changed since the last step teleports its body
// (nothing is swept along the way); after the step, bodies' positions flow
// back to their transforms. Then the trigger contacts that began in the step
// are delivered as OnContact2D (and OnContact3D between two 3D colliders) to
// the enabled behaviours of each side's object and, if different, its body's
// object; pairs in the order of the colliders' first entry into the world.
// A contact that begins while bodies move shows in the step after the one
// that brought them together (Box2D finds new pairs at the end of a step); a
// teleport or a new collider shows in the next step. Bodies move at most 2
// units per step (Box2D's limit), 120 units per second.
//
// Bodies whose colliders are all trigger circles on their own origin (ships
// and projectiles: nearly every body of a fight) fly free of Box2D's world:
// each moves by Box2D's own arithmetic (FreeBody), and their circles are
// tested against each other and against the world's fixtures in a grid
// (FreeCircleGrid), with Box2D's own overlap test. Callers cannot tell: the same
// contacts begin in the same steps, positions and velocities are the same
// to the bit, and ray casts see the circles too.
//
// Ray casts run this layer's own arithmetic, compiled with the project's
// flags, over the world's fixtures and the free circles: no library's
// floating point (which its packager may have built with fused
// multiply-adds) decides where a ray strikes.

#include <box2d/b2_math.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/ContactDelivery.h"
#include "engine/FreeCircleGrid.h"

class b2Body;
class b2World;
struct b2Filter;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Scene;
class SceneObject;

struct RayHit {
  Collider2D* collider = nullptr;  // valid for the current frame only
  glm::vec2 point{0.0f};
};

class Physics2D {
 public:
  static constexpr int kLayerCount = 16;  // layers 0..15; a collider on another touches nothing
  static_assert(kLayerCount == FreeCircleGrid::kLayerCount);
  // A set of layers, bit n for layer n.
  using LayerMask = uint16_t;
  static constexpr LayerMask kAllLayers = 0xFFFF;
  // Longer than any arena: the game treats rays as unlimited.
  static constexpr float kRayLength = 1000.0f;
  // Box2D's usual iteration counts for each step; triggers need none, solid pairs do.
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit Physics2D(Scene& scene);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // One step of `dt` seconds, then the contact calls it produced.
  void Step(float dt);

  // The first collider on one of `layers` along the ray from `origin` in
  // `direction` (any length but zero) within kRayLength, triggers included;
  // a collider that contains `origin` is skipped; inactive objects have none.
  std::optional<RayHit> RayCast(const glm::vec2& origin, const glm::vec2& direction,
                                LayerMask layers = kAllLayers);

  // Which layers meet. By default all do; the game says which do not. A
  // change applies to pairs already overlapping from the next step.
  void SetLayersTouch(int a, int b, bool touch);
  bool LayersTouch(int a, int b) const;

  // Off, every body goes into Box2D's world as it comes, free or not: the
  // plain world, for comparisons. Applies to bodies added afterwards.
  void SetFreeBodies(bool on) { freeBodies_ = on; }

  b2World& World() { return *world_; }
  const b2World& World() const { return *world_; }

  // Brings the world in line with the scene now: changed transforms,
  // colliders to build, re-place or re-filter (a step and a ray cast do it
  // first).
  void Sync();

  // Read-only views for tools that look at the world from outside (a copy
  // for comparison, a count): each body, in the world or free, and each
  // collider with the layer its fixture is filtered with.
  template <class Visit>
  void ForEachBody(Visit&& visit) const {
    for (const BodyEntry& entry : bodies_) visit(*entry.component);
  }
  template <class Visit>
  void ForEachCollider(Visit&& visit) const {
    for (const ColliderEntry& entry : colliders_) visit(*entry.component, entry.layer);
  }
  // The category and mask bits of a fixture on `layer`.
  b2Filter FilterOf(int layer) const;
  // Pairs of free circles (with each other or with fixtures) that touched
  // at the last step's start.
  size_t FreeTouchingCount() const { return touching_.size(); }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  class Listener;

  // The per-step loops' data side by side, so a step over hundreds of
  // unchanged objects touches little memory.
  struct BodyEntry {
    Rigidbody2D* component;
    SceneObject* object;
    b2Body* body;      // nullptr for a free body
    glm::vec3 synced;  // world place where body and transform last agreed
  };
  // Two colliders touching at a step's start; `first`, `second`: their
  // placements, which name a pair for as long as both stay where they are.
  struct Touching {
    uint64_t first, second;
    Collider2D* a;
    Collider2D* b;
    bool operator<(const Touching& o) const {
      return first != o.first ? first < o.first : second < o.second;
    }
  };
  struct ColliderEntry {
    Collider2D* component;
    SceneObject* object;
    int layer;  // the layer its fixture is filtered with
  };

  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);

  void SyncCollider(ColliderEntry& entry, bool moved);
  void Place(Collider2D& collider);
  void PlaceFree(Collider2D& collider, const Collider2D::Placement& placement);
  // A free body that gains a collider it cannot carry goes into the world,
  // and its circles become fixtures there.
  void Land(Rigidbody2D& body);
  static Collider2D* TakeCircles(Rigidbody2D& body);
  static void LeaveCircles(Rigidbody2D& body, Collider2D& collider);
  void DropFixture(Collider2D& collider);
  // The contacts of free circles that begin at this step's start, into the
  // delivery.
  void FindFreeContacts();
  void TouchFixtures();
  void Touch(Collider2D& a, Collider2D& b);
  void BeginNewTouches();
  void PullPositions();
  void Refilter(Collider2D& collider);

  Scene& scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<BodyEntry> bodies_;
  std::vector<ColliderEntry> colliders_;
  ContactDelivery delivery_;
  std::array<uint16_t, kLayerCount> touches_{};  // bit b of touches_[a]: a meets b
  uint64_t syncedClock_ = 0;                     // transform clock when world and scene last agreed
  uint64_t nextSerial_ = 0;
  uint64_t placings_ = 0;
  bool freeBodies_ = true;
  FreeCircleGrid grid_;                          // this step's free circles
  std::vector<FreeCircleGrid::Pair> found_;      // the grid's touching pairs, this step
  std::vector<Touching> touching_;     // at the last step's start
  std::vector<Touching> touchingNow_;  // at this step's start
};

}  // namespace engine
