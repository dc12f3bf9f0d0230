#include "combat/BackSideGunner.h"

#include <cmath>
#include <limits>

#include "engine/FloatMath.h"
#include "engine/Scene.h"
#include "flow/GameController.h"

namespace driftwing {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void BackSideGunner::OnFrame(float /*dt*/) {
  if (!GameController::i) return;  // outside a session there are no enemies to aim at
  const glm::vec3 here = GetTransform().Position();
  const engine::SceneObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  // Strictly nearer only: on equal distances the earlier enemy wins.
  for (const EnemyRef& enemy : GameController::i->Enemies) {
    if (!enemy || enemy->IsDead()) continue;
    const engine::SceneObject& object = enemy->EnemyObject();
    const float d = glm::distance(object.GetTransform().Position(), here);
    if (d >= best) continue;
    best = d;
    nearest = &object;
  }
  if (!nearest) return;
  const glm::vec3 target = nearest->GetTransform().Position();
  RotateTowards({target.x, target.y});
}

void BackSideGunner::RotateTowards(glm::vec2 target) {
  engine::Transform& turret = GetTransform();
  const glm::vec3 here = turret.Position();
  glm::vec2 d = target - glm::vec2(here.x, here.y);
  if (d != glm::vec2(0.0f)) d = glm::normalize(d);
  // The turret's up direction, not its x axis, goes to the target.
  const float angle = engine::fmath::Atan2(d.y, d.x) * kDegreesPerRadian - 90;
  const float t = kTurnRate * GetScene().DeltaTime();
  turret.SetRotation(engine::Slerp(turret.Rotation(), engine::RotationZ(angle), t));
}

}  // namespace driftwing
