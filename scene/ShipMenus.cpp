/*
 * Builds two choice menus as columns of buttons inside a container the caller supplies. Both
 * builders add a glowing heading, then loop over the slots of the struct they return, placing each
 * button one step below the last and keeping a reference to its object. ChoiceButton does the
 * shared work; the builders differ in sizes, names, accents and the UpgradeButton method that a
 * press runs. The button captions start out empty.
 */
#include "scene/ShipMenus.h"

#include <string>

#include "flow/SessionNames.h"
#include "flow/UpgradeButton.h"
#include "scene/UiKit.h"

namespace driftwing {
namespace {

constexpr float kTitleY = 150.0f;
constexpr glm::vec2 kTitleSize{ui::kContentWidth, 90.0f};

// Ship buttons: two lines of description each (the ship, then whom it suits).
constexpr float kFirstShipY = 345.0f;
// Must stay above the button height of 178, or neighbours overlap: ships stand at 345, 555, 765
// and so on, with 32 between their edges.
constexpr float kShipStep = 210.0f;
constexpr glm::vec2 kShipButtonSize{640.0f, 178.0f};
constexpr float kShipCaptionSize = 30.0f;
// Indexed directly by the ship's slot, so a fifth ship needs a fifth colour here.
constexpr engine::Color kShipAccents[] = {ui::kLime, ui::kCyan, ui::kAmber, ui::kMagenta};

// Offers: up to three lines of an upgrade's description.
constexpr float kSubtitleY = 250.0f;
constexpr float kFirstOfferY = 520.0f;
// With buttons 230 tall this leaves 60 between offers: the first stands at 520, the second at 810.
constexpr float kOfferStep = 290.0f;
constexpr glm::vec2 kOfferButtonSize{640.0f, 230.0f};
constexpr float kOfferCaptionSize = 36.0f;

// A button standing for a ship or an offer; its press goes to its UpgradeButton.
engine::SceneObject& ChoiceButton(engine::SceneObject& menu, const std::string& name,
                                  const engine::UiRect& rect, const engine::Color& accent,
                                  float captionSize, void (UpgradeButton::*press)()) {
  const ui::ButtonParts parts =
      ui::AddButton(menu, name, rect, "", nullptr, accent, captionSize, name + "Caption");
  // The component sits on the button's own object and has to exist before SetTarget can bind the
  // press to it.
  auto& choice = parts.button.Object().AddComponent<UpgradeButton>();
  parts.button.SetTarget(choice, press);
  return parts.button.Object();
}

}  // namespace

ShipSelection BuildShipSelection(engine::SceneObject& container) {
  ui::AddTranslatedLabel(container, "ShipSelectionTitle", ui::Centered(kTitleY, kTitleSize),
                         "Choose your ship", "Выберите корабль", ui::kHeadingSize, ui::kCyan)
      .SetGlow(true);
  ShipSelection menu;
  for (size_t k = 0; k < menu.ships.size(); ++k) {
    const float y = kFirstShipY + kShipStep * static_cast<float>(k);
    menu.ships[k] = ChoiceButton(container, kShipButtonNames[k], ui::Centered(y, kShipButtonSize),
                                 kShipAccents[k], kShipCaptionSize, &UpgradeButton::SelectShip);
  }
  return menu;
}

UpgradeMenu BuildUpgradeMenu(engine::SceneObject& container) {
  ui::AddTranslatedLabel(container, "UpgradeMenuTitle", ui::Centered(kTitleY, kTitleSize),
                         "Choose an upgrade", "Выберите улучшение", ui::kHeadingSize, ui::kCyan)
      .SetGlow(true);
  ui::AddTranslatedLabel(container, "UpgradeMenuSubtitle",
                         ui::Centered(kSubtitleY, {ui::kContentWidth, 60.0f}), "Level complete!",
                         "Уровень пройден!", ui::kBodySize + 4, ui::kLime);
  UpgradeMenu menu;
  for (size_t k = 0; k < menu.offers.size(); ++k) {
    const float y = kFirstOfferY + kOfferStep * static_cast<float>(k);
    menu.offers[k] =
        ChoiceButton(container, kUpgradeButtonNames[k], ui::Centered(y, kOfferButtonSize),
                     k == 0 ? ui::kLime : ui::kAmber, kOfferCaptionSize, &UpgradeButton::Click);
  }
  return menu;
}

}  // namespace driftwing
