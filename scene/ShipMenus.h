#pragma once
// The menus of the player's ship: the ship selection at the start of a game
// (four ship buttons, "Ship1Text" to "Ship4Text") and the upgrade menu
// after odd-numbered levels (two offers, "Upgrade1Text" and
// "Upgrade2Text"). Each button carries an UpgradeButton, which its press
// calls; the controller writes the captions and ids whenever a menu shows.

#include <array>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace driftwing {

struct ShipSelection {
  std::array<engine::Ref<engine::SceneObject>, 4> ships;
};

struct UpgradeMenu {
  std::array<engine::Ref<engine::SceneObject>, 2> offers;
};

ShipSelection BuildShipSelection(engine::SceneObject& container);
UpgradeMenu BuildUpgradeMenu(engine::SceneObject& container);

}  // namespace driftwing
