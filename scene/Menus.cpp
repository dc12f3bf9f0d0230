#include "scene/Menus.h"

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "scene/UiKit.h"

namespace driftwing {
namespace {

constexpr float kTitleY = 290.0f;
constexpr float kFirstButtonY = 540.0f;
constexpr float kButtonStep = 134.0f;
constexpr float kTipY = 1180.0f;
constexpr glm::vec2 kTipSize{640.0f, 170.0f};

engine::Button::Action Logs(std::string what) {
  return [what = std::move(what)] { engine::Log::Info("main menu: " + what); };
}

engine::TextLabel& Button(engine::SceneObject& menu, int row, const std::string& name,
                          const std::string& caption, const engine::Color& accent) {
  const engine::UiRect rect =
      ui::Centered(kFirstButtonY + kButtonStep * static_cast<float>(row), ui::kButtonSize);
  return ui::AddButton(menu, name, rect, caption, Logs(name), accent).caption;
}

}  // namespace

MainMenuLabels BuildMainMenu(engine::SceneObject& container) {
  ui::AddLabel(container, "Title", ui::Centered(kTitleY, {700, 130}), "DRIFTWING", ui::kTitleSize,
               ui::kCyan)
      .SetGlow(true);
  MainMenuLabels labels{};
  labels.startButtonText = Button(container, 0, "StartButton", "Играть", ui::kLime);
  labels.tutorialButtonText = Button(container, 1, "TutorialButton", "Обучение", ui::kCyan);
  labels.languageButtonText = Button(container, 2, "LanguageButton", "Language: RU", ui::kCyan);
  labels.soundButtonText = Button(container, 3, "SoundButton", "Звуки: Вкл", ui::kCyan);
  labels.exitButtonText = Button(container, 4, "ExitButton", "Выход", ui::kMagenta);
  labels.randomTip =
      ui::AddLabel(container, "RandomTip", ui::Centered(kTipY, kTipSize),
                    "Подсказка: \n Всего уровней 100", ui::kBodySize, ui::kFaintText);
  return labels;
}

}  // namespace driftwing
