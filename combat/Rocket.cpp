#include "combat/Rocket.h"

#include <algorithm>
#include <limits>

#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"

namespace driftwing {

namespace {

constexpr float kAimLength = 1000;  // the heading's line, far past the arena

glm::vec2 XY(const glm::vec3& v) { return {v.x, v.y}; }

}  // namespace

void Rocket::OnCreate() {
  Bullet::OnCreate();
  _rigidbody = Object().GetComponent<engine::Rigidbody2D>();
  engine::RequireLink(*this, _rigidbody, "Rigidbody2D (same object)");
}

void Rocket::OnStart() {
  const engine::Found<AliveBehaviour> candidates = GetScene().FindAllListed<AliveBehaviour>();
  aliveBehaviours.reserve(candidates.size());  // one allocation a rocket, not one a doubling
  for (AliveBehaviour* candidate : candidates) aliveBehaviours.emplace_back(candidate);
  // The gun's impulse has already been given.
  speed = glm::length(_rigidbody->Velocity());
  if (AliveBehaviour* launcher = GetNearest())
    aliveBehaviours.erase(std::find(aliveBehaviours.begin(), aliveBehaviours.end(), launcher));
  if (isMiniRocket) rotationSpeed = kMiniRotationSpeed;
}

void Rocket::DropFreedCandidates() {
  std::erase_if(aliveBehaviours, [](const engine::Ref<AliveBehaviour>& c) { return !c; });
}

AliveBehaviour* Rocket::GetNearest() {
  DropFreedCandidates();
  const glm::vec2 p = XY(GetTransform().Position());
  AliveBehaviour* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  // Dead and switched-off candidates count, where they were left.
  for (const engine::Ref<AliveBehaviour>& candidate : aliveBehaviours) {
    const float d = glm::distance(XY(candidate->GetTransform().Position()), p);
    if (nearest && d >= best) continue;
    nearest = candidate.Get();
    best = d;
  }
  return nearest;
}

void Rocket::OnFrame(float dt) {
  if ((flightTime += dt) >= kMaxFlightSeconds) return Explode();
  engine::Transform& transform = GetTransform();
  if (AliveBehaviour* target = GetNearest()) {
    const glm::vec2 t = XY(target->GetTransform().Position());
    const glm::vec2 p = XY(transform.Position());
    const glm::vec2 a = p + XY(transform.Up()) * kAimLength;
    // Positive when the target lies left of the heading.
    const float s = (a.x - p.x) * (t.y - p.y) - (a.y - p.y) * (t.x - p.x);
    // About the world's z: a rocket launched from a banking wing is tilted,
    // and turning about its own axis would tip its nose out of the plane.
    if (s < 0) transform.Rotate({0, 0, 1}, -rotationSpeed * dt, engine::Space::World);
    if (s > 0) transform.Rotate({0, 0, 1}, rotationSpeed * dt, engine::Space::World);
  }
  _rigidbody->SetVelocity(XY(transform.Up()) * speed);
}

void Rocket::HashState(engine::StateHasher& hasher) const {
  Bullet::HashState(hasher);
  hasher.Add(isMiniRocket);
  hasher.Add(rotationSpeed);
  hasher.Add(speed);
  hasher.Add(flightTime);
  // The candidates a frame would still see; their objects hash on their own.
  const auto live = std::count_if(aliveBehaviours.begin(), aliveBehaviours.end(),
                                  [](const engine::Ref<AliveBehaviour>& c) { return bool(c); });
  hasher.Add(static_cast<int64_t>(live));
}

}  // namespace driftwing
