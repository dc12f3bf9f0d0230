#pragma once
// The menus' screen groups. For now the main menu: the title, five buttons
// (start, tutorial, language, sound, exit) with their captions, and the tip
// label; the buttons only log until the session controller is wired in.

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace driftwing {

// The labels the session controller and the sound switch write.
struct MainMenuLabels {
  engine::TextLabel* startButtonText;
  engine::TextLabel* tutorialButtonText;
  engine::TextLabel* languageButtonText;
  engine::TextLabel* soundButtonText;
  engine::TextLabel* exitButtonText;
  engine::TextLabel* randomTip;
};

// Fills the main menu's group `container`. Captions start in Russian: the
// language switch before the first frame makes it the first language shown.
MainMenuLabels BuildMainMenu(engine::SceneObject& container);

}  // namespace driftwing
