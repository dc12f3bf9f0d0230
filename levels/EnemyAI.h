#pragma once
// The pilot of an enemy ship. Ships fly forward and guns fire on their own;
// the pilot only steers, in a cycle of chasing the player's ship and pausing.
// Its skill level sets the lengths of chase and pause, what it steers at in a
// pause, whom its guns can hurt, and the ship's colour. On levels with a base
// a dead pilot comes back where it was placed, ticked by the session.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/MeshRenderer.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "levels/IEnemy.h"

namespace driftwing {

class Ship;
class ShipFire;
class ShipMovement;

class EnemyAI : public engine::Behaviour, public IEnemy {
 public:
  enum class Level : int32_t { Bronze = 0, Silver = 1, Gold = 2, Diamond = 3, Champion = 4 };

  engine::Ref<engine::SceneObject> playerTransform;  // the player's ship, found on creation
  Level level = Level::Bronze;

  // References set in the scene; the looks (the model's mesh, the engines)
  // are optional: a pilot without one flies the same, only showing less.
  engine::Template pfRespawn;  // the effect shown shortly before the ship comes back
  engine::Ref<engine::MeshRenderer> shipMeshRenderer3d;
  std::vector<engine::Ref<engine::SceneObject>> EnginesToColor;  // each with a particle effect
  std::vector<engine::Ref<ShipFire>> FirePoints;  // the guns that follow the level's fire rule

  // The level with its timers, colours and fire rule; starts a chase of
  // random length.
  void SetLevel(Level newLevel);
  bool IsDead() const override;
  engine::SceneObject& EnemyObject() const override { return Object(); }
  void SetRespawn(bool value) { canRespawn = value; }
  // Where the ship comes back.
  void SetStartPosition(glm::vec2 pos) { startPosition = {pos.x, pos.y, 0}; }
  // Counts a dead pilot's way back, by `deltaTime` seconds: the respawn effect
  // when a second is left, the ship alive at its start when none is.
  void TryRespawn(float deltaTime);
  // The 2D cross product of a→b and a→c: positive when c lies left of the
  // line from a through b.
  static float IsLeft(glm::vec2 a, glm::vec2 b, glm::vec2 c);
  // The colour a pilot of `pilot`'s level wears, as "RRGGBBAA"; empty for a
  // value outside the five levels.
  static std::string_view LevelColor(Level pilot);

  void OnCreate() override;
  void OnStart() override { SetLevel(level); }
  void OnFrame(float dt) override;
  // The level, the chase and respawn timers and where the ship comes back;
  // of the references only whether the player's ship is known.
  void HashState(engine::StateHasher& hasher) const override;

 private:
  void Chasing(float dt);
  void ChaseInput(glm::vec2 chasePoint);
  void ChangeColor(std::string_view colorHexCode);

  engine::Ref<ShipMovement> movement;
  engine::Ref<Ship> ship;
  float chasingDelay = 1.5f;  // seconds left in the pause
  float chasingDelayMax = 1.5f;
  float chasingTime = 2.5f;  // seconds left in the chase
  float chasingTimeMax = 2.5f;
  bool isChasingTime = true;
  bool canRespawn = false;
  float respawnTime = 5;  // seconds left until the ship comes back
  float respawnTimeMax = 5;
  glm::vec3 startPosition{0.0f};
  glm::quat startRotation{1, 0, 0, 0};
  bool canInstantiateRespawnParticles = true;
  glm::vec2 ownPoint{0.0f};  // what Gold and better pilots steer at in a pause
};

}  // namespace driftwing
