#pragma once
// The loadout given on the command line, kept on the player's ship and
// applied to its upgrades before its first frame and every time the ship is
// put back at its start (PlayerInput.Restart), so it holds across levels
// and new games.

#include <functional>

#include "combat/RestartHook.h"
#include "engine/Behaviour.h"
#include "upgrades/Loadout.h"

namespace driftwing {

class DebugLoadout : public engine::Behaviour, public RestartHook {
 public:
  Loadout loadout;
  // The level being started, 1 to 100, for `all=typical`; asked at every
  // application (the scene connects it to the level cursor). Unset: 1.
  std::function<int()> levelNow;

  // Applies the loadout to this object's ShipUpgrades, without a refresh;
  // its starter ship only when the ship is not that one already.
  void Apply();
  // A loadout from the command line holds at every start.
  void BeforeUpgradesReapplied() override { Apply(); }
  // Applies it and refreshes the ship. Added after the ShipUpgrades, it
  // starts after it, so the starter ship's offer is not dropped.
  void OnStart() override;
};

}  // namespace driftwing
