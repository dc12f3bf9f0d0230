#include "engine/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/Scene.h"
#include "engine/StateHasher.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
  if (body_ || free_) GetScene().Physics().RemoveBody(*this);
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = mass;
  if (body_ || free_) ApplyMass();
}

glm::vec2 Rigidbody2D::Velocity() const {
  if (free_) return {freeBody_.v.x, freeBody_.v.y};
  if (!body_) return velocity_;
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const glm::vec2& velocity) {
  velocity_ = velocity;
  if (free_) freeBody_.v = {velocity.x, velocity.y};
  if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody2D::AddForce(const glm::vec2& force) {
  // Box2D keeps the sum until its next step and clears it after.
  if (free_) freeBody_.ApplyForce({force.x, force.y});
  if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddImpulse(const glm::vec2& impulse) {
  if (free_) {
    freeBody_.ApplyImpulse({impulse.x, impulse.y});
    return;
  }
  if (body_) {
    body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
    return;
  }
  velocity_ += impulse / mass_;
}

void Rigidbody2D::OnActiveInScene(bool active) {
  Physics2D& physics = GetScene().Physics();
  active ? physics.AddBody(*this) : physics.RemoveBody(*this);
}

void Rigidbody2D::ApplyMass() {
  if (free_) {
    freeBody_.SetMass(mass_);
    return;
  }
  // Fixtures have density 0, so the mass is ours alone; the centre stays at
  // the body's origin, and fixed rotation ignores the inertia.
  b2MassData data;
  data.mass = mass_;
  data.center.SetZero();
  data.I = 0.0f;
  body_->SetMassData(&data);
}

void Rigidbody2D::HashState(StateHasher& hasher) const {
  hasher.Add(Velocity());
  hasher.Add(mass_);
}

}  // namespace engine
