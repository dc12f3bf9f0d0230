/*
 * Records the bar's rotation and parent offset once at start, then writes both back late in each
 * frame.
 */
#include "combat/Bars.h"

#include "engine/Transform.h"

namespace driftwing {

glm::vec3 Bars::ParentPosition() const {
  const engine::Transform* parent = GetTransform().Parent();
  return parent ? parent->Position() : glm::vec3(0.0f);
}

void Bars::OnStart() {
  OrgRotation = GetTransform().Rotation();
  OrgPosition = ParentPosition() - GetTransform().Position();
}

void Bars::OnLateFrame(float /*dt*/) {
  GetTransform().SetRotation(OrgRotation);
  // With the parent at y 5 and the bar at y 4 the stored offset is 1, so subtracting it gives 4
  // again.
  GetTransform().SetPosition(ParentPosition() - OrgPosition);
}

}  // namespace driftwing
