#include "scene/FightScene.h"

#include <algorithm>

#include "combat/PlayerInput.h"
#include "combat/SceneNames.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "flow/GameController.h"
#include "levels/EnemiesFactory.h"
#include "levels/LevelsData.h"
#include "scene/Background.h"
#include "scene/Bases.h"
#include "scene/EnemyShip.h"
#include "scene/PlayerShip.h"
#include "scene/SessionStandIn.h"

namespace driftwing {

engine::SceneObject& AddGameController(engine::Scene& scene, engine::SceneObject& player,
                                       engine::SceneObject& enemies, engine::SceneObject& bullets) {
  engine::SceneObject& object = scene.CreateObject("GameController");
  object.AddComponent<GameController>().BulletContainer = bullets;
  auto& factory = object.AddComponent<EnemiesFactory>();
  factory.BronzeDriverBronzeShip = EnemyShipTemplate();
  SetBaseTemplates(factory);
  auto& session = object.AddComponent<SessionStandIn>();
  session.player = player.GetComponent<PlayerInput>();
  session.EnemiesContainer = enemies;
  return object;
}

void SetLevelCursor(int level) {
  LevelsData::DropLevel();
  for (int k = 1; k < std::clamp(level, 1, LevelsData::kLevelCount); ++k) LevelsData::LevelUp();
}

void BuildFightScene(engine::Scene& scene, int level) {
  scene.CreateObject("MainCamera").AddComponent<engine::Camera>(kArenaHalfHeight);
  SetUpCollisionLayers(scene.Physics());
  engine::SceneObject& bullets = scene.CreateObject(kBulletsContainerName);
  engine::SceneObject& enemies = scene.CreateObject(kEnemiesContainerName);
  engine::SceneObject& player = BuildPlayerShip(scene, nullptr);
  AddGameController(scene, player, enemies, bullets);
  SetLevelCursor(level);
}

}  // namespace driftwing
