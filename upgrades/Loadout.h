#pragma once
// A debug loadout for the player's ship, as the command line gives it: a
// starter ship by name (`--ship Gunner`) and upgrade levels by track and
// value (`--upgrade mainWeapon=Tripled`, `--upgrade shield=3`,
// `--upgrade all=max`, `--upgrade all=typical`).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "upgrades/ShipUpgrades.h"

namespace driftwing {

struct Loadout {
  struct Level {
    std::optional<size_t> field;   // index in ShipUpgrades::LevelFields(); empty: `all`
    std::optional<int32_t> value;  // empty: the track's last value
    bool typical = false;          // `all=typical` (upgrades/TypicalLoadout.h)
  };
  std::optional<ShipUpgrades::StarterShip> ship;
  std::vector<Level> levels;  // applied in the order given
  // A debug run (`--immortal`, `?immortal`): no ship and no base dies; hits
  // still land.
  bool immortal = false;

  // No ship and no upgrade levels (immortality is the session's, not the ship's).
  bool Empty() const { return !ship && levels.empty(); }
};

// Reads `ship` (when given) and each TRACK=VALUE of `upgrades` into
// `loadout`. TRACK is a level field's name or `all`; VALUE is a value's name,
// its number, or `max`; `all` takes `max` or `typical`. Returns "" when all is
// well, else a message that names the bad ship, track or value.
std::string ParseLoadout(const std::optional<std::string>& ship,
                         const std::vector<std::string>& upgrades, Loadout& loadout);

// The starter ship chosen (SelectStarterShip), then the levels in order;
// `all=max` raises the twelve common tracks and the chosen starter's weapon
// line to their last levels, `all=typical` sets them to a typical player's
// at the start of `startLevel` (1 to 100, the level being started). The
// ship is not refreshed.
void ApplyLoadout(const Loadout& loadout, ShipUpgrades& upgrades, int startLevel = 1);

}  // namespace driftwing
