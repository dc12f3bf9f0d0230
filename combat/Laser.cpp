#include "combat/Laser.h"

#include "engine/SceneObject.h"

namespace driftwing {

void Laser::OnStart() {
  lineRenderer = Object().GetComponent<engine::LineRenderer>();
  if (!lineRenderer) return;
  lineRenderer->SetEnabled(false);
  lineRenderer->SetUseWorldSpace(true);
}

}  // namespace driftwing
