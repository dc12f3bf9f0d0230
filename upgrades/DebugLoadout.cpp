#include "upgrades/DebugLoadout.h"

#include "combat/Ship.h"
#include "engine/SceneObject.h"

namespace driftwing {
namespace {

// Whether the ship is already the starter ship `starter`: its weapon line
// raised, or its shield multiplied.
bool Carries(const ShipUpgrades& upgrades, ShipUpgrades::StarterShip starter) {
  using S = ShipUpgrades::StarterShip;
  switch (starter) {
    case S::MiniRocket: return upgrades.starterMiniRocket != ShipUpgrades::StarterMiniRocket::None;
    case S::Bomber: return upgrades.starterBomber != ShipUpgrades::StarterBomber::None;
    case S::Gunner:
      return upgrades.starterBackSideGunner != ShipUpgrades::StarterBackSideGunner::None;
    case S::SuperShield: {
      const auto* ship = upgrades.Object().GetComponent<Ship>();
      return ship && ship->shieldMultiplier > 1;
    }
  }
  return false;
}

}  // namespace

void DebugLoadout::Apply() {
  auto* upgrades = Object().GetComponent<ShipUpgrades>();
  if (!upgrades) return;
  // A ship that is already the starter keeps it as the game has raised it:
  // choosing it again would put its weapon line back to the first level.
  Loadout now = loadout;
  if (now.ship && Carries(*upgrades, *now.ship)) now.ship.reset();
  ApplyLoadout(now, *upgrades, levelNow ? levelNow() : 1);
}

void DebugLoadout::OnStart() {
  Apply();
  if (auto* upgrades = Object().GetComponent<ShipUpgrades>()) upgrades->RefreshShipData();
}

}  // namespace driftwing
