/*
 * Switches between a menu view and a fight view. Both public calls and the Escape key end in Show,
 * which sets the three groups and remembers which view is on.
 */
#include "scene/ScreenStandIn.h"

#include "engine/Scene.h"
#include "scene/FightScene.h"

namespace driftwing {

void ScreenStandIn::ShowMainMenu() { Show(false); }
void ScreenStandIn::ShowGamePlay() { Show(true); }

void ScreenStandIn::OnFrame(float) {
  if (isGameShown && GetScene().GetInput().KeyDown(engine::Key::Escape)) ShowMainMenu();
}

void ScreenStandIn::Show(bool gameplay) {
  // Switched in the groups' documented order: menu, player, enemies.
  if (MainMenuContainer) MainMenuContainer->SetActive(!gameplay);
  // Each group is optional, and a missing one is skipped.
  if (Player) Player->SetActive(gameplay);
  if (EnemiesContainer) EnemiesContainer->SetActive(gameplay);
  isGameShown = gameplay;
}

void StartAtLevel(engine::Scene& scene, int level) {
  SetLevelCursor(level);
  for (size_t k = 0; k < scene.RootCount(); ++k)
    if (auto* screens = scene.Root(k).GetComponent<ScreenStandIn>())
      screens->startInGamePlay = true;
}

}  // namespace driftwing
