#pragma once
// The scene's 2D physics world, on Box2D 2.4: gravity 0, no sleeping, one
// step per frame (step 2 of Scene::RunFrame). The transform is the truth for
// game code: a transform changed since the last step teleports its body
// (nothing is swept along the way); after the step, bodies' positions flow
// back to their transforms. Then the trigger contacts that began in the step
// are delivered as OnContact2D (and OnContact3D between two 3D colliders) to
// the enabled behaviours of each side's object and, if different, its body's
// object; pairs in the order of the colliders' first entry into the world.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

class b2Body;
class b2Fixture;
class b2World;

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
  static constexpr int kLayerCount = 32;  // layers 0..31; others touch everything
  static constexpr int kProjectileLayer = 9;
  // Longer than any arena: the game treats rays as unlimited.
  static constexpr float kRayLength = 1000.0f;

  explicit Physics2D(Scene& scene);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // One step of `dt` seconds, then the contact calls it produced.
  void Step(float dt);

  // The first collider along the ray from `origin` in `direction` (any
  // length but zero) within kRayLength, triggers included; a collider that
  // contains `origin` is skipped; inactive objects have none.
  std::optional<RayHit> RayCast(const glm::vec2& origin, const glm::vec2& direction);

  // Which layers meet. By default all do, except projectiles with projectiles.
  void SetLayersTouch(int a, int b, bool touch);
  bool LayersTouch(int a, int b) const;

  b2World& World() { return *world_; }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  class Listener;
  struct Began {
    Collider2D* a;
    Collider2D* b;
    uint32_t generationA;
    uint32_t generationB;
  };

  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);

  // Brings the world in line with the scene: changed transforms, colliders
  // to build, re-place or re-filter.
  void Sync();
  void SyncCollider(Collider2D& collider, bool moved);
  void Place(Collider2D& collider);
  void DropFixture(Collider2D& collider);
  void PullPositions();
  void Deliver();
  void DeliverSide(Collider2D& self, Collider2D& other, const Began& pair, bool is3D);
  bool Live(const Began& pair) const;
  void Refilter();
  void Refilter(b2Fixture& fixture);

  Scene& scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Began> began_;
  std::array<uint32_t, kLayerCount> touches_{};  // bit b of touches_[a]: a meets b
  uint64_t syncedClock_ = 0;  // transform clock when world and scene last agreed
  uint64_t nextSerial_ = 0;
};

}  // namespace engine
