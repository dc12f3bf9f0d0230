#pragma once
// The menus of the player's ship: the ship selection at the start of a game
// (a button a starter ship) and the upgrade menu after odd-numbered levels
// (a button an offer), their names in flow/SessionNames.h. Each button
// carries an UpgradeButton, which its press calls; the controller writes
// the captions and ids whenever a menu shows.

#include <array>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "flow/SessionNames.h"

namespace driftwing {

struct ShipSelection {
  std::array<engine::Ref<engine::SceneObject>, kShipButtonCount> ships;
};

struct UpgradeMenu {
  std::array<engine::Ref<engine::SceneObject>, kUpgradeButtonCount> offers;
};

ShipSelection BuildShipSelection(engine::SceneObject& container);
UpgradeMenu BuildUpgradeMenu(engine::SceneObject& container);

}  // namespace driftwing
