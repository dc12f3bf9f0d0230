#include "scene/FightScene.h"

#include "combat/SceneNames.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "flow/BulletsSweeper.h"
#include "flow/GameController.h"
#include "flow/StaticData.h"
#include "levels/LevelsData.h"
#include "scene/Background.h"
#include "scene/PlayerShip.h"
#include "scene/Session.h"

namespace driftwing {

void BuildFightScene(engine::Scene& scene, int level) {
  LevelsData::DropLevel();
  scene.CreateObject("StaticData").AddComponent<StaticData>();
  scene.CreateObject("MainCamera").AddComponent<engine::Camera>(kArenaHalfHeight);
  SetUpCollisionLayers(scene.Physics());
  engine::SceneObject& bullets = scene.CreateObject(kBulletsContainerName);
  bullets.AddComponent<BulletsSweeper>();
  engine::SceneObject& enemies = scene.CreateObject(kEnemiesContainerName);
  engine::SceneObject& player = BuildPlayerShip(scene, nullptr);
  AddGameController(scene, player, enemies, bullets).debugStartLevel =
      level < 1 ? 1 : (level > LevelsData::kLevelCount ? LevelsData::kLevelCount : level);
}

}  // namespace driftwing
