#pragma once
// A 2D collider: circle, box or polygon, trigger or solid, optionally marked
// 3D (3D colliders also raise OnContact3D with each other). It belongs to the
// Rigidbody2D on its object or the nearest ancestor, else to a static body;
// its layer is its object's layer and its size follows the world scale.
// Shapes are in the object's own units, before its world scale.

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

struct CircleShape {
  float radius = 0.5f;
  glm::vec2 offset{0.0f};
};
struct BoxShape {
  glm::vec2 size{1.0f};
  glm::vec2 offset{0.0f};
};
struct PolygonShape {
  std::vector<glm::vec2> points;  // convex, counter-clockwise, 3 to 8
};
using ColliderShape = std::variant<CircleShape, BoxShape, PolygonShape>;

class Collider2D : public Component {
 public:
  // Where the world puts the fixture: its body (nullptr: a static body of its
  // own) and, in that body's frame, offset, turn and scale. A change rebuilds it.
  struct Placement {
    Rigidbody2D* body = nullptr;
    glm::vec2 offset{0.0f};
    float angle = 0.0f;  // radians
    glm::vec2 scale{1.0f};
    bool operator==(const Placement&) const = default;
  };

  explicit Collider2D(ColliderShape shape, bool isTrigger = true, bool is3D = false)
      : shape_(std::move(shape)), isTrigger_(isTrigger), is3D_(is3D) {}
  ~Collider2D() override;

  const ColliderShape& Shape() const { return shape_; }
  bool IsTrigger() const { return isTrigger_; }
  bool Is3D() const { return is3D_; }
  int Layer() const;
  // The body it moves with, or nullptr for a static collider.
  Rigidbody2D* AttachedBody() const;
  // Its Box2D fixture once the world has built it (at the next step or ray
  // cast after it became active), else nullptr.
  b2Fixture* Fixture() const { return fixture_; }
  // Placed on a free body (Physics2D), as a circle of FreeRadius() world
  // units on its origin, with no fixture.
  bool IsFree() const { return free_; }
  float FreeRadius() const { return freeRadius_; }

 protected:
  void OnActiveInScene(bool active) override;

 private:
  friend class Physics2D;
  friend class ContactDelivery;

  ColliderShape shape_;
  bool isTrigger_;
  bool is3D_;
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;        // the static body of an unattached collider
  Rigidbody2D* attached_ = nullptr;  // the body the fixture is on
  Placement placement_;
  bool free_ = false;        // placed on a free body (no fixture): a circle of `freeRadius_`
  float freeRadius_ = 0.0f;
  Collider2D* nextCircle_ = nullptr;  // the next of its free body's circles
  uint64_t placing_ = 0;     // counts placements world-wide: a new one is a new contact partner
  bool inWorld_ = false;     // active in the scene, known to the world
  bool refresh_ = false;     // re-place at the next sync
  uint32_t generation_ = 0;  // counts its exits from the world
  uint64_t serial_ = 0;      // order of first entry, for stable contacts
  size_t slot_ = 0;          // index in the world's collider list
};

}  // namespace engine
