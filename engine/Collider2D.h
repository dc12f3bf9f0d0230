#pragma once
// A 2D collider: circle, box or polygon, trigger or solid, optionally marked
// 3D (3D colliders also raise OnContact3D with each other). It belongs to the
// Rigidbody2D on its object or the nearest ancestor, else to a static body;
// its layer is its object's layer and its size follows the world scale.

#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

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
  std::vector<glm::vec2> points;  // convex, counter-clockwise, at most 8
};
using ColliderShape = std::variant<CircleShape, BoxShape, PolygonShape>;

class Collider2D : public Component {
 public:
  explicit Collider2D(ColliderShape shape, bool isTrigger = true, bool is3D = false)
      : shape_(std::move(shape)), isTrigger_(isTrigger), is3D_(is3D) {}
  ~Collider2D() override;

  const ColliderShape& Shape() const { return shape_; }
  bool IsTrigger() const { return isTrigger_; }
  bool Is3D() const { return is3D_; }
  int Layer() const;
  // The body it moves with, or nullptr for a static collider.
  Rigidbody2D* AttachedBody() const;

 protected:
  void OnActiveInScene(bool active) override;

 private:
  friend class Physics2D;
  ColliderShape shape_;
  bool isTrigger_;
  bool is3D_;
  b2Fixture* fixture_ = nullptr;
};

}  // namespace engine
