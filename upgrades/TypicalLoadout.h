#pragma once
// The upgrades a typical player has when a level starts, for balance runs
// (`--upgrade all=typical`). A player gets one pick after every odd level
// (1, 3, ... 99), so floor(L / 2) picks before level L starts. Each pick is
// one of two random offers from the tracks not yet at their last level, so
// a player's picks spread over the tracks, leaning to those they favour. We
// model that as the picks going round kTypicalOrder, favourites first, each
// round raising every track not yet at its last level once. The extra-lives
// offer is never taken: a game started at a level has its 5 lives.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "upgrades/ShipUpgrades.h"

namespace driftwing {

// Offer ids 0 to 12: the common tracks and the starter ship's weapon line.
inline constexpr size_t kTypicalOffers = ShipUpgrades::kCommonTracks + 1;

// The slot of the starter ship's weapon line in kTypicalOrder, taken only
// by a ship that has one.
inline constexpr std::string_view kStarterLine = "starterLine";

// A typical player's favour: guns first (they shorten every fight), then
// the shield and what keeps it up, the starter's own weapon, the side
// weapons, and handling last (the ship turns well enough to aim).
inline constexpr std::array<std::string_view, kTypicalOffers> kTypicalOrder = {
    "mainWeapon",     "mainWeaponDamage",   "shield",      kStarterLine,     "mainWeaponRate",
    "shieldRecharge", "hull",               "rightWeapon", "leftWeapon",     "evasionMastery",
    "control",        "engineAcceleration", "engineSpeed",
};

// The picks made before `level` starts: floor(level / 2), none below 2.
int TypicalPickCount(int level);

// How many times a typical player has raised each offer id before `level`
// starts: the common tracks from 0, the starter line (id 12) from its first
// level; `line` names the ship's starter line (empty: none, its slot skipped).
std::array<int32_t, kTypicalOffers> TypicalPicks(int level,
                                                 std::optional<ShipUpgrades::EnumType> line);

// Sets the common tracks and the ship's starter line (the one not at 0) to
// a typical player's levels at the start of `level`. The ship is not refreshed.
void ApplyTypicalLoadout(int level, ShipUpgrades& upgrades);

}  // namespace driftwing
