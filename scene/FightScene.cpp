/*
 * Assembles a playable fight without menus. The containers and the player's ship are made first
 * because AddGameController takes references to them, and the controller's debug fields then carry
 * the start level and immortality into the game it starts.
 */
#include "scene/FightScene.h"

#include "combat/FightNames.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "flow/BulletsSweeper.h"
#include "flow/GameController.h"
#include "flow/StaticData.h"
#include "levels/LevelsData.h"
#include "scene/Background.h"
#include "scene/PlayerShip.h"
#include "scene/Session.h"
#include "upgrades/Loadout.h"

namespace driftwing {

void BuildFightScene(engine::Scene& scene, int level, const Loadout& loadout) {
  LevelsData::DropLevel();
  scene.CreateObject("StaticData").AddComponent<StaticData>();
  scene.CreateObject("MainCamera").AddComponent<engine::Camera>(kArenaHalfHeight);
  SetUpCollisionLayers(scene.Physics());
  engine::SceneObject& bullets = scene.CreateObject(kBulletsContainerName);
  bullets.AddComponent<BulletsSweeper>();
  engine::SceneObject& enemies = scene.CreateObject(kEnemiesContainerName);
  engine::SceneObject& player = BuildPlayerShip(scene, nullptr);
  GiveLoadout(player, loadout);
  GameController& controller = AddGameController(scene, player, enemies, bullets);
  // Clamps the level instead of refusing it: 0 or -3 starts level 1, and anything above
  // kLevelCount starts the last level.
  controller.debugStartLevel =
      level < 1 ? 1 : (level > LevelsData::kLevelCount ? LevelsData::kLevelCount : level);
  controller.debugImmortal = loadout.immortal;
}

}  // namespace driftwing
