#include "scene/MainScene.h"

#include "combat/SceneNames.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"
#include "flow/PausedText.h"
#include "levels/LevelsData.h"
#include "scene/Background.h"
#include "scene/FightScene.h"
#include "scene/Menus.h"
#include "scene/PlayerShip.h"
#include "scene/ScreenStandIn.h"
#include "scene/Sounds.h"
#include "upgrades/DebugLoadout.h"

namespace driftwing {
namespace {

engine::Button* FindButton(engine::SceneObject& menu, std::string_view name) {
  for (engine::Button* b : menu.GetComponentsInChildren<engine::Button>(true))
    if (b->Object().Name() == name) return b;
  return nullptr;
}

}  // namespace

void BuildMainScene(engine::Scene& scene, const Loadout& loadout) {
  sounds::Sounds();  // synthesized now, at start-up, not on the first click
  LevelsData::DropLevel();  // a new scene is a new session: nothing is kept from an earlier one
  // Russian, the first language shown, until the session data holds the
  // player's choice and the language switch sets it again.
  scene.SetPausedText(PausedText(false));
  scene.CreateObject("EventSystem").AddComponent<engine::UiEventSystem>();
  BuildCameraAndBackground(scene);
  SetUpCollisionLayers(scene.Physics());
  engine::SceneObject& bullets = scene.CreateObject(kBulletsContainerName);  // never switched off

  // The screen groups, in the order the session switches them. The player
  // and the enemies' container are built active, so that what looks for
  // them on creation finds them; the screen switch hides them before the
  // first frame.
  engine::SceneObject& menu = scene.CreateObject("MainMenuContainer");
  BuildMainMenu(menu);
  engine::SceneObject& player = BuildPlayerShip(scene, nullptr);
  if (!loadout.Empty()) player.AddComponent<DebugLoadout>().loadout = loadout;
  engine::SceneObject& enemies = scene.CreateObject(kEnemiesContainerName);
  for (const char* name :
       {"UpgradeMenuContainer", "WinLoseMenuContainer", "LostAllLIvesOrWonTheGameContainer",
        "SelectShipMenuContainer", "TutorialContainer"})
    scene.CreateObject(name).SetActive(false);

  auto& screens = scene.CreateObject("Screens").AddComponent<ScreenStandIn>();
  screens.MainMenuContainer = menu;
  screens.Player = player;
  screens.EnemiesContainer = enemies;
  if (engine::Button* start = FindButton(menu, "StartButton"))
    start->SetTarget(screens, &ScreenStandIn::ShowGamePlay);

  AddGameController(scene, player, enemies, bullets);
}

}  // namespace driftwing
