/*
 * Enters and removes a collider from the physics world as its object's presence changes.
 */
#include "engine/Collider2D.h"

#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace engine {

Collider2D::~Collider2D() {
  if (inWorld_) GetScene().Physics().RemoveCollider(*this);
}

int Collider2D::Layer() const { return Object().Layer(); }

Rigidbody2D* Collider2D::AttachedBody() const {
  // Once placed, the stored body answers, null meaning static; before that the hierarchy is
  // searched.
  if (fixture_ || free_) return attached_;
  return Object().GetComponentInParent<Rigidbody2D>();
}

void Collider2D::OnActiveInScene(bool active) {
  Physics2D& physics = GetScene().Physics();
  active ? physics.AddCollider(*this) : physics.RemoveCollider(*this);
}

}  // namespace engine
