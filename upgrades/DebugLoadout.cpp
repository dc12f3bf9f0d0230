#include "upgrades/DebugLoadout.h"

#include "engine/SceneObject.h"

namespace driftwing {

void DebugLoadout::Apply() {
  if (auto* upgrades = Object().GetComponent<ShipUpgrades>()) ApplyLoadout(loadout, *upgrades);
}

void DebugLoadout::OnStart() {
  Apply();
  if (auto* upgrades = Object().GetComponent<ShipUpgrades>()) upgrades->RefreshShipData();
}

}  // namespace driftwing
