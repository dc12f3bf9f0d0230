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
// tested against each other and against the world's fixtures in a grid of
// this layer's, with Box2D's own overlap test. Callers cannot tell: the same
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
#include "engine/Ref.h"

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

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class BareWorld;
  class Listener;
  // A trigger contact that began in the step, held until its delivery. Safe
  // references: a collider freed meanwhile reads as gone, never dangles.
  struct Began {
    Ref<Collider2D> a;  // the one that entered the world first
    Ref<Collider2D> b;
    uint64_t serialA;
    uint64_t serialB;
    uint32_t generationA;
    uint32_t generationB;
  };

  // The per-step loops' data side by side, so a step over hundreds of
  // unchanged objects touches little memory.
  struct BodyEntry {
    Rigidbody2D* component;
    SceneObject* object;
    b2Body* body;      // nullptr for a free body
    glm::vec3 synced;  // world place where body and transform last agreed
  };
  // A free body's circle in this step's grid.
  struct FreeCircle {
    b2Vec2 centre;
    float radius;
    int layer;
    int cellX, cellY;
    Collider2D* collider;
    Rigidbody2D* body;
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

  // The pair as the delivery keeps it: the collider that entered first, first.
  static Began BeganOf(Collider2D& a, Collider2D& b);
  // One side of a pair, kept safely beyond its collider's life (BareWorld).
  struct Side {
    Ref<Collider2D> collider;
    uint64_t serial;
    uint32_t generation;
  };
  static Side SideOf(Collider2D& collider) {
    return {&collider, collider.serial_, collider.generation_};
  }
  // Each free body into `world` as a dynamic body, its circles as fixtures
  // (for BareWorld, which copies the rest).
  void CopyFreeBodiesInto(b2World& world) const;

  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);

  // Brings the world in line with the scene: changed transforms, colliders
  // to build, re-place or re-filter.
  void Sync();
  void SyncCollider(ColliderEntry& entry, bool moved);
  void Place(Collider2D& collider);
  void PlaceFree(Collider2D& collider, const Collider2D::Placement& placement);
  // A free body that gains a collider it cannot carry goes into the world,
  // and its circles become fixtures there.
  void Land(Rigidbody2D& body);
  static Collider2D* TakeCircles(Rigidbody2D& body);
  static void LeaveCircles(Rigidbody2D& body, Collider2D& collider);
  void DropFixture(Collider2D& collider);
  // The contacts of free circles that begin at this step's start, into began_.
  void FindFreeContacts();
  void GridCircles();
  void TouchFreeCircles();
  void TouchFixtures();
  void Touch(Collider2D& a, Collider2D& b);
  void BeginNewTouches();
  template <class Visit>
  void VisitCell(int layer, int x, int y, Visit&& visit) const;
  void PullPositions();
  void Deliver();
  // To one side's behaviours (`reversed`: b's, about a), while the pair lives.
  void DeliverSide(const Began& pair, bool reversed, bool is3D);
  bool Live(const Began& pair) const;
  b2Filter FilterOf(int layer) const;
  void Refilter(Collider2D& collider);

  Scene& scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<BodyEntry> bodies_;
  std::vector<ColliderEntry> colliders_;
  std::vector<Began> began_;
  std::array<uint16_t, kLayerCount> touches_{};  // bit b of touches_[a]: a meets b
  uint64_t syncedClock_ = 0;                     // transform clock when world and scene last agreed
  uint64_t nextSerial_ = 0;
  uint64_t placings_ = 0;
  bool freeBodies_ = true;
  // This step's grid of free circles: cells of `cellSize_`, hashed with their
  // layer into buckets; bucket k's circles are cellOrder_[bucketStart_[k] ..
  // bucketStart_[k + 1]).
  std::vector<FreeCircle> circles_;
  std::vector<uint32_t> bucketStart_;
  std::vector<uint32_t> cellOrder_;
  std::vector<uint32_t> gridCursors_;      // the grid's fill cursors
  std::vector<uint32_t> byLayer_;          // the circles' indices, layer by layer
  float cellSize_ = 1.0f;
  uint32_t bucketMask_ = 0;
  LayerMask freeLayers_ = 0;
  std::vector<Touching> touching_;     // at the last step's start
  std::vector<Touching> touchingNow_;  // at this step's start
};

}  // namespace engine
