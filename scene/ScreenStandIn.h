#pragma once
// STAND-IN for the session controller's screen switching, until the session
// is built: the main menu shows first (or gameplay, for a debug start at a
// level); its start button shows gameplay (the player's ship and the
// enemies' container); Escape during gameplay returns to the main menu. The
// groups are built active so that what looks for them on creation finds
// them, and switched before the first frame.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {
class Scene;
}

namespace driftwing {

class ScreenStandIn : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> MainMenuContainer;
  engine::Ref<engine::SceneObject> Player;
  engine::Ref<engine::SceneObject> EnemiesContainer;
  bool startInGamePlay = false;  // skip the main menu at the start

  void ShowMainMenu();
  void ShowGamePlay();
  bool IsGameShown() const { return isGameShown; }

  void OnStart() override { startInGamePlay ? ShowGamePlay() : ShowMainMenu(); }
  void OnFrame(float dt) override;

 private:
  void Show(bool gameplay);
  bool isGameShown = false;
};

// Makes the main scene (built, not yet loaded) open on gameplay at the level
// shown as `level` (1 to 100) instead of the main menu: a debug start for
// looking at any level.
void StartAtLevel(engine::Scene& scene, int level);

}  // namespace driftwing
