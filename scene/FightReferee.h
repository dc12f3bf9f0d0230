#pragma once
// STAND-IN for the session controller and the enemy pilots, so that a fight
// scene keeps going on its own: it switches off enemy hulls that report dead
// (as their pilots will), brings all of them back at their start places a
// moment after every one is down, puts the player's ship back at its start when it dies,
// and now and then frees the projectiles that have burst or run out (as the
// level's clean-up will).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace driftwing {

class PlayerInput;

class FightReferee : public engine::Behaviour {
 public:
  engine::Ref<PlayerInput> player;
  engine::Ref<engine::SceneObject> enemiesContainer;
  engine::Ref<engine::SceneObject> bulletsContainer;
  float cleanUpPeriod = 5;  // seconds between frees of spent projectiles
  float comebackDelay = 2;  // seconds from the last enemy's fall to the next wave

  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  struct Start {
    engine::Ref<engine::SceneObject> hull;
    glm::vec3 position;
    glm::quat rotation;
  };

  // True when at least one enemy hull is still flying.
  bool RetireDeadEnemies();
  void BringEnemiesBack();
  void FreeSpentProjectiles();

  std::vector<Start> starts;
  float cleanUpTime = 0;
  float allDownTime = 0;
};

}  // namespace driftwing
