/*
 * Counts down to a sweep that destroys the container's inactive children.
 */
#include "flow/BulletsSweeper.h"

#include "engine/SceneObject.h"
#include "engine/StateHasher.h"

namespace driftwing {

void BulletsSweeper::OnFrame(float dt) {
  if ((timeToSweep -= dt) > 0) return;
  // Adding the period keeps the overshoot: from -0.02 the next sweep is 4.98 s away.
  timeToSweep += period;
  engine::SceneObject& container = Object();
  for (size_t k = 0; k < container.ChildCount(); ++k)
    if (!container.Child(k).ActiveSelf()) container.Child(k).Destroy();
}

void BulletsSweeper::HashState(engine::StateHasher& hasher) const {
  hasher.Add(period);
  hasher.Add(timeToSweep);
}

}  // namespace driftwing
