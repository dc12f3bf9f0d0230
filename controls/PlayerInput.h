#pragma once
// The player's steering: a touch on the left or right half of the screen, or
// the left or right mouse button, turns the ship. Also puts the ship back at
// its start whenever a level is built.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/RestartHook.h"
#include "combat/ShipMovement.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace driftwing {

class Ship;

class PlayerInput : public engine::Behaviour {
 public:
  // Where the player's ship is built, and where every level starts it.
  static constexpr glm::vec3 kStartPosition{0.0f, -3.0f, 0.0f};

  // The hull of the same object; the session reads IsDead() on it.
  engine::Ref<Ship> ship;

  // Steering from this frame's mouse buttons and first touch.
  void HandleInput();
  // Back at the start: alive, full shield, still, facing as at creation,
  // upgrades reapplied (after the ship's RestartHooks).
  // Steering, a pending push and the bank stay.
  void Restart();

  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  engine::Ref<ShipMovement> movement;
  glm::quat startRotation{1, 0, 0, 0};
};

}  // namespace driftwing
