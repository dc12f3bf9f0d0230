#include "scene/MainScene.h"

#include "engine/Scene.h"
#include "engine/UiEventSystem.h"
#include "scene/Background.h"
#include "scene/Menus.h"
#include "scene/Sounds.h"

namespace driftwing {

void BuildMainScene(engine::Scene& scene) {
  sounds::Sounds();  // synthesized now, at start-up, not on the first click
  scene.CreateObject("EventSystem").AddComponent<engine::UiEventSystem>();
  BuildCameraAndBackground(scene);
  scene.CreateObject("BulletsContainer");  // never switched off

  // The screen groups, in the order the session switches them. Only the main
  // menu starts shown; the player and the enemies' container stay active so
  // that what looks for them on creation finds them.
  BuildMainMenu(scene.CreateObject("MainMenuContainer"));
  scene.CreateObject("Player");
  scene.CreateObject("EnemiesContainer");
  for (const char* name :
       {"UpgradeMenuContainer", "WinLoseMenuContainer", "LostAllLIvesOrWonTheGameContainer",
        "SelectShipMenuContainer", "TutorialContainer"})
    scene.CreateObject(name).SetActive(false);
}

}  // namespace driftwing
