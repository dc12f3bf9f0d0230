#pragma once
// A dynamic 2D body: no gravity, fixed rotation, never sleeps. Its velocity
// is the game's to set; its place follows the transform (see Physics2D).
// The Box2D body exists while the object is active in the scene; velocity
// and mass carry over when it is switched off and on again.

#include <cstddef>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/FreeBody.h"

class b2Body;

namespace engine {

class Collider2D;

class Rigidbody2D : public Component {
 public:
  explicit Rigidbody2D(float mass = 1.0f) : mass_(mass) {}
  ~Rigidbody2D() override;

  // Mass in the game's units; the body's mass whatever its colliders' sizes.
  float Mass() const { return mass_; }
  void SetMass(float mass);

  // World units per second.
  glm::vec2 Velocity() const;
  void SetVelocity(const glm::vec2& velocity);
  // A continuous force for the next step: Δv = F / m × step.
  void AddForce(const glm::vec2& force);
  // An impulse, at once: Δv = J / m.
  void AddImpulse(const glm::vec2& impulse);

  // The Box2D body while the object is active in the scene, else nullptr;
  // nullptr too for a body that flies free of Box2D's world (Physics2D).
  b2Body* Body() const { return body_; }
  // Active in the scene and kept out of Box2D's world.
  bool IsFree() const { return free_; }
  // A free body's state, else nullptr.
  const FreeBody* FreeState() const { return free_ ? &freeBody_ : nullptr; }

  void HashState(StateHasher& hasher) const override;

 protected:
  void OnActiveInScene(bool active) override;

 private:
  friend class Physics2D;
  void ApplyMass();

  float mass_;
  glm::vec2 velocity_{0.0f};  // kept while the body is switched off
  b2Body* body_ = nullptr;
  bool free_ = false;  // in the world as `freeBody_`, not as `body_`
  FreeBody freeBody_;
  Collider2D* freeCircles_ = nullptr;  // a free body's circles, linked through each
  size_t slot_ = 0;  // index in the world's body list
};

}  // namespace engine
