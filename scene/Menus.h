#pragma once
// The menus' screen groups. For now the main menu: the title, five buttons
// (start, tutorial, language, sound, exit) with their captions, and the tip
// label; the buttons only log until the session controller is wired in.

#include "engine/Ref.h"
#include "engine/TextLabel.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace driftwing {

// The labels the session controller and the sound switch write.
struct MainMenuLabels {
  engine::Ref<engine::TextLabel> startButtonText;
  engine::Ref<engine::TextLabel> tutorialButtonText;
  engine::Ref<engine::TextLabel> languageButtonText;
  engine::Ref<engine::TextLabel> soundButtonText;
  engine::Ref<engine::TextLabel> exitButtonText;
  engine::Ref<engine::TextLabel> randomTip;
};

// Fills the main menu's group `container`. Captions start in Russian: the
// language switch before the first frame makes it the first language shown.
MainMenuLabels BuildMainMenu(engine::SceneObject& container);

}  // namespace driftwing
