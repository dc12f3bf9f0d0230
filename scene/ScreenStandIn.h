#pragma once
// STAND-IN for the session controller's screen switching, until the session
// is built: the main menu shows first; its start button shows gameplay (the
// player's ship and the enemies' container); Escape during gameplay returns
// to the main menu. The groups are built active so that what looks for them
// on creation finds them, and switched before the first frame.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace driftwing {

class ScreenStandIn : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> MainMenuContainer;
  engine::Ref<engine::SceneObject> Player;
  engine::Ref<engine::SceneObject> EnemiesContainer;

  void ShowMainMenu();
  void ShowGamePlay();
  bool IsGameShown() const { return isGameShown; }

  void OnStart() override { ShowMainMenu(); }
  void OnFrame(float dt) override;

 private:
  void Show(bool gameplay);
  bool isGameShown = false;
};

}  // namespace driftwing
