#pragma once
// The values of the sixteen upgrade enumerations as data: one table per
// enumeration, in value order, with each value's name and its description
// record, if it has one. The code and the tests read these tables.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "upgrades/ShipUpgrades.h"

namespace driftwing {

// The texts that describe one enumeration value.
struct XDescriptionAttribute {
  constexpr XDescriptionAttribute(std::string_view text, std::string_view textRu)
      : Text(text), TextRu(textRu) {}
  std::string_view Text;    // English
  std::string_view TextRu;  // Russian
};

struct EnumValueInfo {
  std::string_view name;
  std::optional<XDescriptionAttribute> description;  // at most one record
};

struct EnumInfo {
  std::string_view name;
  std::span<const EnumValueInfo> values;  // index = the value's number
};

// The number of values of an enumeration whose last value is `last`.
template <class E>
constexpr size_t CountOf(E last) {
  return static_cast<size_t>(last) + 1;
}

const EnumInfo& GetEnumInfo(ShipUpgrades::EnumType type);
// Whether `value` is a value of the enumeration `type`.
bool IsEnumValue(ShipUpgrades::EnumType type, int32_t value);
// The enumeration's last value.
int32_t LastEnumValue(ShipUpgrades::EnumType type);

}  // namespace driftwing
