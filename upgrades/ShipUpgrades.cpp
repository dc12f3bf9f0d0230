#include "upgrades/ShipUpgrades.h"

#include "combat/Ship.h"
#include "engine/SceneObject.h"

namespace driftwing {

void ShipUpgrades::RefreshShipData() {
  if (Ship* ship = Object().GetComponent<Ship>()) ship->shield = ship->shieldMax;
}

}  // namespace driftwing
