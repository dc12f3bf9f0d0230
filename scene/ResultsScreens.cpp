/*
 * Builds the two screens shown around levels, with their texts mostly left empty for others to
 * write. The results lines are linked into the WinLoseMenuContainer on the screen's own group,
 * while the final message is returned for the controller. Buttons are returned unwired. Positions
 * are fixed and y grows downwards, so a change to one height may need its neighbours moved.
 */
#include "scene/ResultsScreens.h"

#include "engine/SceneObject.h"
#include "flow/SessionNames.h"
#include "flow/WinLoseMenuContainer.h"
#include "scene/UiKit.h"

namespace driftwing {
namespace {

// The results screen, top to bottom, on one panel.
constexpr float kPanelY = 600.0f;
constexpr glm::vec2 kPanelSize{680.0f, 1120.0f};
constexpr float kHeadlineY = 130.0f;
constexpr float kHeadlineSize = 80.0f;
constexpr float kLevelY = 225.0f;
constexpr float kLevelSize = 38.0f;
// A level holds at most four kinds: the heading and four lines.
constexpr float kEnemiesY = 385.0f;
// Five lines share this height, 230 / 5 = 46 units each, which leaves room around a font of 27.
constexpr float kEnemiesHeight = 230.0f;
constexpr float kEnemiesSize = 27.0f;
constexpr float kShipY = 600.0f;
constexpr float kShipHeight = 180.0f;
constexpr float kShipSize = 30.0f;
// Lives wrap onto more lines as they grow; room for three.
constexpr float kLivesY = 770.0f;
// Three lines get 130 / 3, about 43 units each, for a font of 32.
constexpr float kLivesHeight = 130.0f;
constexpr float kLivesSize = 32.0f;
constexpr float kAdvY = 925.0f;
constexpr glm::vec2 kAdvSize{600.0f, 120.0f};
constexpr float kAdvCaptionSize = 29.0f;
constexpr float kContinueY = 1080.0f;

// The final screen.
constexpr float kMessageY = 500.0f;
constexpr glm::vec2 kMessageRect{ui::kContentWidth, 240.0f};
constexpr float kMessageFont = 76.0f;
constexpr float kBackY = 820.0f;

// Creates an empty text line across the content width; only its place, height, font and colour
// differ from line to line.
engine::TextLabel& Line(engine::SceneObject& screen, const char* name, float y, float height,
                        float size, const engine::Color& color = ui::kText) {
  return ui::AddLabel(screen, name, ui::Centered(y, {ui::kContentWidth, height}), "", size, color);
}

}  // namespace

ResultsScreen BuildResultsScreen(engine::SceneObject& container) {
  ui::AddPanel(container, "ResultsPanel", ui::Centered(kPanelY, kPanelSize));
  auto& results = container.AddComponent<WinLoseMenuContainer>();
  results.WinLose = Line(container, "WinLose", kHeadlineY, 110, kHeadlineSize);
  results.WinLose->SetGlow(true);
  results.Level = Line(container, "LevelLine", kLevelY, 60, kLevelSize);
  results.Enemies =
      Line(container, "EnemiesLine", kEnemiesY, kEnemiesHeight, kEnemiesSize, ui::kFaintText);
  results.Ship = Line(container, "ShipLine", kShipY, kShipHeight, kShipSize);
  results.Life = Line(container, "LivesLine", kLivesY, kLivesHeight, kLivesSize, ui::kLime);
  const ui::ButtonParts adv =
      ui::AddButton(container, kAdvButtonName, ui::Centered(kAdvY, kAdvSize), "", nullptr,
                    ui::kAmber, kAdvCaptionSize);
  // The component gets the button's object, while the Button itself goes back to the caller for
  // wiring.
  results.AdvButton = adv.button.Object();
  const ui::ButtonParts next =
      ui::AddButton(container, kContinueButtonName, ui::Centered(kContinueY, ui::kButtonSize),
                    "Continue", nullptr, ui::kLime);
  // This caption gets both its languages here, because the returned struct carries no link to it
  // through which the controller could change it.
  ui::Translated(next.caption, "Continue", "Продолжить");
  // The values are matched to the struct's fields by position. The two buttons have the same type,
  // so swapping them would still compile, and the ad action would land on the continue button.
  return {results, adv.button, next.button};
}

FinalScreen BuildFinalScreen(engine::SceneObject& container) {
  engine::TextLabel& message = ui::AddLabel(
      container, "FinalMessage", ui::Centered(kMessageY, kMessageRect), "", kMessageFont);
  message.SetGlow(true);
  const ui::ButtonParts back =
      ui::AddButton(container, kBackToMenuButtonName, ui::Centered(kBackY, ui::kButtonSize),
                    "Main Menu", nullptr, ui::kCyan);
  ui::Translated(back.caption, "Main Menu", "Главное меню");
  return {message, back.button};
}

}  // namespace driftwing
