#pragma once
// A bar that rides along with a moving object (a ship's shield bar) but keeps
// its first world orientation and its first offset from the parent, so it
// neither turns nor swings round when the ship does.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Behaviour.h"

namespace driftwing {

class Bars : public engine::Behaviour {
 public:
  void OnStart() override;
  // After every frame's updates, so the bar follows where the ship ended up.
  void OnLateFrame(float dt) override;

 private:
  glm::vec3 ParentPosition() const;

  glm::quat OrgRotation{1, 0, 0, 0};
  glm::vec3 OrgPosition{0.0f};  // parent's world position minus the bar's
};

}  // namespace driftwing
