#pragma once
// A session controller with every link it requires, for tests whose own
// scene needs one (the enemies' list, the bullets' container): built as the
// session builds it (scene/Session.cpp), on `player`, whose ship must carry
// a PlayerInput. The player gains the upgrades the controller requires,
// switched off so that the ship keeps the values the test gave it; the
// player's screen group is left out, so that the menu the controller shows
// on its start leaves the ship in play.

#include "combat/FightNames.h"
#include "engine/Scene.h"
#include "flow/GameController.h"
#include "scene/Session.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing::testing {

inline GameController& AddWiredController(engine::Scene& scene, engine::SceneObject& player,
                                          engine::SceneObject& bullets) {
  player.AddComponent<ShipUpgrades>().SetEnabled(false);
  engine::SceneObject& enemies = scene.CreateObject(kEnemiesContainerName);
  GameController& controller = AddGameController(scene, player, enemies, bullets);
  controller.Player.Reset();
  return controller;
}

}  // namespace driftwing::testing
