#include "flow/BulletsSweeper.h"

#include "engine/SceneObject.h"

namespace driftwing {

void BulletsSweeper::OnFrame(float dt) {
  if ((timeToSweep -= dt) > 0) return;
  timeToSweep += period;
  engine::SceneObject& container = Object();
  for (size_t k = 0; k < container.ChildCount(); ++k)
    if (!container.Child(k).ActiveSelf()) container.Child(k).Destroy();
}

}  // namespace driftwing
