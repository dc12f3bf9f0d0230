#include "scene/FightScene.h"

#include <algorithm>

#include "combat/PlayerInput.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "scene/EnemyHull.h"
#include "scene/FightReferee.h"
#include "scene/PlayerShip.h"

namespace driftwing {

namespace {

constexpr int kColumns = 3;
constexpr float kColumnStep = 1.7f;
constexpr float kTopRow = 3.6f, kRowStep = 1.4f;
constexpr int kMaxEnemies = 9;

// Slot k of three rows of three: the middle first, rows from the top.
glm::vec3 EnemySlot(int k) {
  const int row = k / kColumns;
  const int column = (k % kColumns + 1) % kColumns;  // 0 → middle, 1 → right, 2 → left
  const float x = (column == 0 ? 0.0f : column == 1 ? kColumnStep : -kColumnStep);
  return {x, kTopRow - kRowStep * static_cast<float>(row), 0};
}

}  // namespace

void BuildFightScene(engine::Scene& scene, int enemyCount) {
  scene.CreateObject("MainCamera").AddComponent<engine::Camera>(kArenaHalfHeight);
  engine::SceneObject& bullets = scene.CreateObject("BulletsContainer");
  engine::SceneObject& enemies = scene.CreateObject("EnemiesContainer");
  engine::SceneObject& player = BuildPlayerShip(scene, nullptr);
  const engine::Template hull = EnemyHullTemplate();
  const int count = std::clamp(enemyCount, 0, kMaxEnemies);
  for (int k = 0; k < count; ++k)
    scene.Instantiate(hull, EnemySlot(k), engine::RotationZ(180), &enemies);
  auto& referee = scene.CreateObject("FightReferee").AddComponent<FightReferee>();
  referee.player = player.GetComponent<PlayerInput>();
  referee.enemiesContainer = enemies;
  referee.bulletsContainer = bullets;
}

}  // namespace driftwing
