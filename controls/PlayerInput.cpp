/*
 * Reduces the mouse buttons and the first touch to one steering state a frame and hands it to the
 * ship's movement. OnCreate has to come first: it finds the movement and the hull and stores the
 * rotation that Restart returns to.
 */
#include "controls/PlayerInput.h"

#include "combat/Ship.h"
#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing {

void PlayerInput::OnCreate() {
  movement = Object().GetComponent<ShipMovement>();
  ship = Object().GetComponent<Ship>();
  startRotation = GetTransform().Rotation();
  engine::RequireLink(*this, movement, "ShipMovement (same object)");
  engine::RequireLink(*this, ship, "Ship (same object)");
}

void PlayerInput::OnFrame(float /*dt*/) { HandleInput(); }

void PlayerInput::HandleInput() {
  using State = ShipMovement::InputState;
  const engine::Input& in = GetScene().GetInput();
  State side = State::None;
  // With both buttons held, left wins.
  if (in.MouseHeld(0)) {
    side = State::Left;
  } else if (in.MouseHeld(1)) {
    side = State::Right;
  }
  // The first touch overrides the mouse; the middle line counts as left.
  if (in.touchCount > 0) {
    // On a screen 800 wide, x = 400 steers left and 401 right.
    const float half = static_cast<float>(GetScene().GetScreen().width) * 0.5f;
    side = in.firstTouch.x > half ? State::Right : State::Left;
  }
  // Sent even when it is None, so that letting go ends the turn.
  movement->SetInput(side);
}

void PlayerInput::Restart() {
  if (!movement || !ship) return;  // wired wrong: reported on creation
  movement->movementCurrent = glm::vec2(0.0f);
  ship->Restart();
  GetTransform().SetPosition(kStartPosition);
  GetTransform().SetRotation(startRotation);
  for (RestartHook* hook : Object().GetComponents<RestartHook>()) hook->BeforeUpgradesReapplied();
  if (auto* upgrades = Object().GetComponent<ShipUpgrades>()) upgrades->RefreshShipData();
}

}  // namespace driftwing
