#include "scene/FightScene.h"

#include <algorithm>

#include "combat/PlayerInput.h"
#include "combat/SceneNames.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "scene/Background.h"
#include "scene/EnemyHull.h"
#include "scene/FightReferee.h"
#include "scene/PlayerShip.h"

namespace driftwing {

namespace {

// Three rows of three, filled middle first, rows from the top.
constexpr float kColumnX[] = {0, 1.7f, -1.7f};
constexpr int kColumns = 3;
constexpr float kTopRow = 3.6f, kRowStep = 1.4f;
constexpr int kMaxEnemies = 9;

glm::vec3 EnemySlot(int k) {
  return {kColumnX[k % kColumns], kTopRow - kRowStep * static_cast<float>(k / kColumns), 0};
}

}  // namespace

void AddEnemyHulls(engine::Scene& scene, engine::SceneObject& enemies, int count) {
  const engine::Template hull = EnemyHullTemplate();
  count = std::clamp(count, 0, kMaxEnemies);
  for (int k = 0; k < count; ++k)
    scene.Instantiate(hull, EnemySlot(k), engine::RotationZ(180), &enemies);
}

void AddFightReferee(engine::Scene& scene, engine::SceneObject& player,
                     engine::SceneObject& enemies, engine::SceneObject& bullets) {
  auto& referee = scene.CreateObject("FightReferee").AddComponent<FightReferee>();
  referee.player = player.GetComponent<PlayerInput>();
  referee.enemiesContainer = enemies;
  referee.bulletsContainer = bullets;
}

void BuildFightScene(engine::Scene& scene, int enemyCount) {
  scene.CreateObject("MainCamera").AddComponent<engine::Camera>(kArenaHalfHeight);
  SetUpCollisionLayers(scene.Physics());
  engine::SceneObject& bullets = scene.CreateObject(kBulletsContainerName);
  engine::SceneObject& enemies = scene.CreateObject(kEnemiesContainerName);
  engine::SceneObject& player = BuildPlayerShip(scene, nullptr);
  AddEnemyHulls(scene, enemies, enemyCount);
  AddFightReferee(scene, player, enemies, bullets);
}

}  // namespace driftwing
