/*
 * Turns command-line text into a Loadout and later plays that Loadout onto a ship's level fields.
 * ParseLoadout reads the ship name first and then the TRACK=VALUE arguments; ValueOf resolves a
 * value, and a failing helper returns a message that ends the parse. Tracks are stored as indexes
 * into ShipUpgrades::LevelFields(), so parsing and applying rely on the same table order.
 * ApplyLoadout selects the starter ship before it sets levels, and leaves the refresh to its
 * caller.
 */
#include "upgrades/Loadout.h"

#include <charconv>

#include "engine/PrintableText.h"
#include "upgrades/TypicalLoadout.h"
#include "upgrades/UpgradeEnums.h"

namespace driftwing {

namespace {

using Type = ShipUpgrades::EnumType;
constexpr std::string_view kAll = "all", kMax = "max", kTypical = "typical";

// "A, B or C" of an enumeration's value names.
std::string ValueNames(Type type) {
  const EnumInfo& info = GetEnumInfo(type);
  std::string names;
  for (size_t k = 0; k < info.values.size(); ++k) {
    if (k > 0) names += k + 1 == info.values.size() ? " or " : ", ";
    names += info.values[k].name;
  }
  return names;
}

std::string TrackNames() {
  std::string names;
  for (const ShipUpgrades::LevelField& field : ShipUpgrades::LevelFields())
    names += std::string(field.name) + ", ";
  return names + "or all";
}

// Tries `max`, then a value's name, then a number; the position of a name in the info table is its
// value. Empty when none of the three fits.
std::optional<int32_t> ValueOf(Type type, std::string_view text) {
  if (text == kMax) return LastEnumValue(type);
  const EnumInfo& info = GetEnumInfo(type);
  for (size_t k = 0; k < info.values.size(); ++k)
    if (info.values[k].name == text) return static_cast<int32_t>(k);
  int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be the number: for "3x" parsing stops at the x, so it is refused, as is a
  // number outside the enumeration.
  if (error != std::errc() || end != text.data() + text.size() || !IsEnumValue(type, number))
    return std::nullopt;
  return number;
}

std::string ParseShip(std::string_view name, Loadout& loadout) {
  const EnumInfo& ships = GetEnumInfo(Type::StarterShip);
  for (size_t k = 0; k < ships.values.size(); ++k) {
    if (ships.values[k].name != name) continue;
    loadout.ship = static_cast<ShipUpgrades::StarterShip>(k);
    return {};
  }
  return "unknown ship \"" + engine::Printable(name) + "\" for --ship (" +
         ValueNames(Type::StarterShip) + ")";
}

std::string ParseUpgrade(std::string_view arg, Loadout& loadout) {
  const size_t equals = arg.find('=');
  if (equals == std::string_view::npos)
    return "--upgrade takes TRACK=VALUE, not \"" + engine::Printable(arg) + "\"";
  const std::string_view track = arg.substr(0, equals), value = arg.substr(equals + 1);
  const std::string where = " in --upgrade " + engine::Printable(arg);
  if (track == kAll) {
    if (value != kMax && value != kTypical)
      return "unknown value \"" + engine::Printable(value) + "\" for all" + where +
             " (max or typical)";
    // An empty field marks `all`; the value is left empty too, and the flag tells typical from
    // max.
    loadout.levels.push_back({std::nullopt, std::nullopt, value == kTypical});
    return {};
  }
  const auto fields = ShipUpgrades::LevelFields();
  for (size_t k = 0; k < fields.size(); ++k) {
    if (fields[k].name != track) continue;
    const std::optional<int32_t> level = ValueOf(fields[k].type, value);
    if (!level)
      return "unknown value \"" + engine::Printable(value) + "\" for " + std::string(track) +
             where + " (" + ValueNames(fields[k].type) + ", 0 to " +
             std::to_string(LastEnumValue(fields[k].type)) + ", or max)";
    loadout.levels.push_back({k, level});
    return {};
  }
  return "unknown upgrade track \"" + engine::Printable(track) + "\"" + where + " (" +
         TrackNames() + ")";
}

}  // namespace

std::string ParseLoadout(const std::optional<std::string>& ship,
                         const std::vector<std::string>& upgrades, Loadout& loadout) {
  // The first complaint ends the parse, and what was read before it stays in `loadout`.
  if (ship)
    if (std::string complaint = ParseShip(*ship, loadout); !complaint.empty()) return complaint;
  for (const std::string& arg : upgrades)
    if (std::string complaint = ParseUpgrade(arg, loadout); !complaint.empty()) return complaint;
  return {};
}

void ApplyLoadout(const Loadout& loadout, ShipUpgrades& upgrades, int startLevel) {
  // Must come before the levels: it puts the starter lines to 0 and the chosen one to 1, which is
  // how `all` below recognises the line to raise.
  if (loadout.ship) upgrades.SelectStarterShip(*loadout.ship);
  const auto fields = ShipUpgrades::LevelFields();
  for (const Loadout::Level& setting : loadout.levels) {
    if (setting.field) {
      const ShipUpgrades::LevelField& field = fields[*setting.field];
      // Later settings overwrite earlier ones, so `all=max` followed by `shield=3` ends with
      // shield at 3.
      field.set(upgrades, setting.value.value_or(LastEnumValue(field.type)));
      continue;
    }
    if (setting.typical) {
      ApplyTypicalLoadout(startLevel, upgrades);
      continue;
    }
    // `all`: the common tracks, and the starter's line, the one not at 0.
    for (size_t k = 0; k < fields.size(); ++k)
      if (k < ShipUpgrades::kCommonTracks || fields[k].get(upgrades) != 0)
        fields[k].set(upgrades, LastEnumValue(fields[k].type));
  }
}

}  // namespace driftwing
