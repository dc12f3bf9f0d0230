#include "combat/ShipMovement.h"

#include <algorithm>
#include <cmath>

#include "combat/Arena.h"
#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"

namespace driftwing {

namespace {
constexpr float kBankSpeed = 220;  // degrees per second
constexpr float kBankMax = 60;     // degrees towards the turn
constexpr float kLevelSnap = 5;    // within this of level, the model snaps flat

// The model's bank, read to a thousandth of a degree: a bank snapped to 60 or
// 300 must read back as exactly that, not a hair past it, or it would jitter.
float BankAngle(const engine::Transform& model) {
  const float y = model.LocalEulerAngles().y;
  const float rounded = std::round(y * 1000.0f) / 1000.0f;
  return rounded >= 360.0f ? 0.0f : rounded;
}
}  // namespace

void ShipMovement::SetPush(glm::vec2 direction) {
  const float length = glm::length(direction);
  pushDirection = length > 0 ? direction / length : glm::vec2(0.0f);
}

glm::vec2 ShipMovement::GetRotationVector() const {
  const glm::vec3 nose = GetTransform().Rotation() * glm::vec3(0, 1, 0);
  return {nose.x, nose.y};
}

void ShipMovement::OnCreate() {
  _rigidbody = Object().GetComponent<engine::Rigidbody2D>();
  engine::RequireLink(*this, _rigidbody, "Rigidbody2D (same object)");
}

void ShipMovement::OnFrame(float dt) {
  Turn(dt);
  Update3dTransform(dt);
  const glm::vec2 target = GetRotationVector() * maxSpeed;
  const float factor = std::clamp(accelerationSpeed * dt, 0.0f, 1.0f);
  movementCurrent = glm::mix(movementCurrent, target, factor);
  _rigidbody->SetVelocity(movementCurrent);
  if (pushDirection != glm::vec2(0.0f)) _rigidbody->AddForce(pushDirection * PUSH_POWER);
  pushDirection = glm::vec2(0.0f);
  NormalizePosition();
}

void ShipMovement::Turn(float dt) {
  if (input == InputState::Left) GetTransform().Rotate({0, 0, 1}, rotationSpeed * dt);
  if (input == InputState::Right) GetTransform().Rotate({0, 0, 1}, -rotationSpeed * dt);
}

void ShipMovement::Update3dTransform(float dt) {
  if (!shipTransform3d) return;  // a ship without a model banks nothing
  engine::Transform& model = shipTransform3d->GetTransform();
  const float step = kBankSpeed * dt;
  const float theta = BankAngle(model);
  const auto rotate = [&](float degrees) { model.Rotate({0, 1, 0}, degrees); };
  const auto set = [&](float degrees) { model.SetLocalEulerAngles({0, degrees, 0}); };
  switch (input) {
    case InputState::Right:
      if (theta > 360 - kBankMax || theta < 180)
        rotate(-step);
      else
        set(360 - kBankMax);
      return;
    case InputState::Left:
      if (theta < kBankMax || theta > 180)
        rotate(step);
      else
        set(kBankMax);
      return;
    case InputState::None:
      if (theta > kLevelSnap && theta < 180)
        rotate(-step);
      else if (theta > 180 && theta < 360 - kLevelSnap)
        rotate(step);
      else
        set(0);
      return;
  }
}

void ShipMovement::NormalizePosition() {
  const std::optional<ArenaHalfSize> arena = ArenaOf(GetScene());
  if (!arena) return;  // without a main camera there is no arena to wrap in
  const auto [hw, hh] = *arena;
  const glm::vec3 before = GetTransform().Position();
  glm::vec3 p = before;
  if (p.x > hw) p.x -= 2 * hw;
  if (p.y > hh) p.y -= 2 * hh;
  if (p.y < -hh) p.y += 2 * hh;
  if (p.x < -hw) p.x += 2 * hw;
  if (p != before) GetTransform().SetPosition(p);
}

void ShipMovement::HashState(engine::StateHasher& hasher) const {
  hasher.Add(movementCurrent);
  hasher.Add(pushDirection);
  hasher.Add(static_cast<int32_t>(input));
  hasher.Add(maxSpeed);
  hasher.Add(accelerationSpeed);
  hasher.Add(rotationSpeed);
}

}  // namespace driftwing
