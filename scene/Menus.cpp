/*
 * Lays out the main menu as a title, a column of evenly spaced buttons and a tip below them, and
 * returns links to the parts that change or get wired later. No button does anything yet when
 * BuildMainMenu returns.
 */
#include "scene/Menus.h"

#include <string>

#include "engine/SceneObject.h"
#include "flow/RandomTip.h"
#include "flow/SessionNames.h"
#include "scene/UiKit.h"

namespace driftwing {
namespace {

constexpr float kTitleY = 230.0f;
constexpr float kFirstButtonY = 430.0f;
constexpr float kButtonStep = 128.0f;
// The longest tip takes five lines: room for six.
constexpr float kTipY = 1110.0f;
constexpr glm::vec2 kTipSize{ui::kContentWidth, 240.0f};

// Rows count from 0 at the top: row 0 sits at y 430 and row 4 at 430 + 4 * 128 = 942, which must
// stay clear of the tip at 1110.
ui::ButtonParts Button(engine::SceneObject& menu, int row, const std::string& name,
                       const std::string& caption, const engine::Color& accent) {
  const engine::UiRect rect =
      ui::Centered(kFirstButtonY + kButtonStep * static_cast<float>(row), ui::kButtonSize);
  return ui::AddButton(menu, name, rect, caption, nullptr, accent);
}

}  // namespace

MainMenu BuildMainMenu(engine::SceneObject& container) {
  ui::AddLabel(container, "Title", ui::Centered(kTitleY, {700, 130}), "DRIFTWING", ui::kTitleSize,
               ui::kCyan)
      .SetGlow(true);
  MainMenu menu{};
  const ui::ButtonParts start = Button(container, 0, kStartButtonName, "Играть", ui::kLime);
  const ui::ButtonParts tutorial = Button(container, 1, kTutorialButtonName, "Обучение", ui::kCyan);
  const ui::ButtonParts language =
      Button(container, 2, kLanguageButtonName, "Language: RU", ui::kCyan);
  const ui::ButtonParts sound = Button(container, 3, kSoundButtonName, "Звуки: Вкл", ui::kCyan);
  // HideExitButton finds this button by its name. As the last row, it leaves no gap between the
  // other buttons when hidden.
  const ui::ButtonParts exit = Button(container, 4, kExitButtonName, "Выход", ui::kMagenta);
  menu.startButtonText = start.caption;
  menu.tutorialButtonText = tutorial.caption;
  menu.languageButtonText = language.caption;
  menu.soundButtonText = sound.caption;
  menu.exitButtonText = exit.caption;
  menu.start = start.button;
  menu.tutorial = tutorial.button;
  menu.language = language.button;
  menu.sound = sound.button;
  menu.exit = exit.button;
  // The label starts empty and carries RandomTip on its own object; the controller gets the link
  // to that component, not to the label.
  engine::TextLabel& tip = ui::AddLabel(container, "RandomTip", ui::Centered(kTipY, kTipSize), "",
                                        ui::kBodySize, ui::kFaintText);
  menu.randomTip = tip.Object().AddComponent<RandomTip>();
  return menu;
}

}  // namespace driftwing
