#pragma once
// STAND-IN until the upgrade model is built: a ship's upgrade component with
// only the one operation the ship's restart needs. RefreshShipData() refills
// the ship's shield to shieldMax and does nothing else; the real component
// will hold the upgrade levels and set shield, recharge, evasion, hull flags,
// speeds and guns from them.

#include "engine/Behaviour.h"

namespace driftwing {

class ShipUpgrades : public engine::Behaviour {
 public:
  // Reapplies the ship's upgrades (stand-in: refills the shield only).
  void RefreshShipData();
};

}  // namespace driftwing
