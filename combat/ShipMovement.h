#pragma once
// How every ship flies: the steering state turns it at a fixed rate, its
// velocity eases towards full speed along the nose (so it drifts through
// turns), and it wraps round at the arena's edges. The 3D model banks into
// the turn.

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"

namespace driftwing {

class ShipMovement : public engine::Behaviour {
 public:
  enum class InputState : int32_t {
    None = 0,
    Left = 1,   // counter-clockwise
    Right = 2,  // clockwise
  };

  static constexpr float PUSH_POWER = 20;

  float accelerationSpeed = 1.6f;                    // easing rate of the velocity, per second
  float maxSpeed = 3.4f;                             // world units per second
  float rotationSpeed = 320;                         // degrees per second
  glm::vec2 movementCurrent{0.0f};                   // the velocity written to the body every frame
  engine::Ref<engine::SceneObject> shipTransform3d;  // the 3D model; optional

  void SetInput(InputState state) { input = state; }
  InputState GetInput() const { return input; }
  // A push applied once by the next frame, as a continuous force.
  void SetPush(glm::vec2 direction);
  // The nose direction: the ship's world rotation applied to (0, 1).
  glm::vec2 GetRotationVector() const;

  void OnCreate() override;
  void OnFrame(float dt) override;
  void HashState(engine::StateHasher& hasher) const override;

 private:
  void Turn(float dt);
  void Update3dTransform(float dt);
  void NormalizePosition();

  glm::vec2 pushDirection{0.0f};
  InputState input = InputState::None;
  engine::Ref<engine::Rigidbody2D> _rigidbody;
};

}  // namespace driftwing
