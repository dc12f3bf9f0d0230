#include "upgrades/TypicalLoadout.h"

#include <stdexcept>
#include <string>

#include "upgrades/UpgradeEnums.h"

namespace driftwing {
namespace {

using Picks = std::array<int32_t, kTypicalOffers>;
constexpr size_t kLineOffer = ShipUpgrades::kStarterOffer;

// The offer id of a name of kTypicalOrder.
size_t OfferOf(std::string_view name) {
  if (name == kStarterLine) return kLineOffer;
  const auto fields = ShipUpgrades::LevelFields();
  for (size_t k = 0; k < ShipUpgrades::kCommonTracks; ++k)
    if (fields[k].name == name) return k;
  throw std::logic_error("no common track named " + std::string(name));
}

// How many picks each offer id can take before its last level.
Picks Room(std::optional<ShipUpgrades::EnumType> line) {
  Picks room{};
  const auto fields = ShipUpgrades::LevelFields();
  for (size_t k = 0; k < ShipUpgrades::kCommonTracks; ++k) room[k] = LastEnumValue(fields[k].type);
  room[kLineOffer] = line ? LastEnumValue(*line) - 1 : 0;  // it starts at its first level
  return room;
}

// The level field of the ship's starter line: the one not at 0.
std::optional<size_t> CarriedLine(const ShipUpgrades& upgrades) {
  const auto fields = ShipUpgrades::LevelFields();
  for (size_t k = ShipUpgrades::kCommonTracks; k < fields.size(); ++k)
    if (fields[k].get(upgrades) != 0) return k;
  return std::nullopt;
}

}  // namespace

int TypicalPickCount(int level) { return level < 2 ? 0 : level / 2; }

Picks TypicalPicks(int level, std::optional<ShipUpgrades::EnumType> line) {
  const Picks room = Room(line);
  Picks picks{};
  int left = TypicalPickCount(level);
  for (bool raised = true; left > 0 && raised;) {  // one round of the order
    raised = false;
    for (std::string_view name : kTypicalOrder) {
      const size_t id = OfferOf(name);
      if (left == 0 || picks[id] == room[id]) continue;
      ++picks[id];
      --left;
      raised = true;
    }
  }
  return picks;
}

void ApplyTypicalLoadout(int level, ShipUpgrades& upgrades) {
  const auto fields = ShipUpgrades::LevelFields();
  const std::optional<size_t> line = CarriedLine(upgrades);
  const Picks picks =
      TypicalPicks(level, line ? std::optional(fields[*line].type) : std::nullopt);
  for (size_t k = 0; k < ShipUpgrades::kCommonTracks; ++k) fields[k].set(upgrades, picks[k]);
  if (line) fields[*line].set(upgrades, 1 + picks[kLineOffer]);
}

}  // namespace driftwing
