#pragma once
// The main menu's group: the title, five buttons (start, tutorial, language,
// sound, exit) with their captions, and the tip label with its RandomTip.
// The session wires the buttons once its controller exists.

#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace driftwing {

class RandomTip;

// What the session controller and the sound switch write, and the buttons
// they answer.
struct MainMenu {
  engine::Ref<engine::TextLabel> startButtonText;
  engine::Ref<engine::TextLabel> tutorialButtonText;
  engine::Ref<engine::TextLabel> languageButtonText;
  engine::Ref<engine::TextLabel> soundButtonText;
  engine::Ref<engine::TextLabel> exitButtonText;
  engine::Ref<RandomTip> randomTip;
  engine::Ref<engine::Button> start, tutorial, language, sound, exit;
};

// Fills the main menu's group `container`. Captions start in Russian: the
// language switch before the first frame makes it the first language shown.
MainMenu BuildMainMenu(engine::SceneObject& container);

}  // namespace driftwing
