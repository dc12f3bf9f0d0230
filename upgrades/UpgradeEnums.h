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

namespace upgrade_enums {

using U = ShipUpgrades;
using T = ShipUpgrades::EnumType;

// Each enumeration's EnumType and last value, stated once. Every table by
// value (the names here, the ship's tuning, the ratings) takes its length
// from here and is checked against it when it compiles.
template <class E>
struct EnumTraits;  // defined for the sixteen enumerations only

template <T Type, auto Last>
struct Of {
  static constexpr T type = Type;
  static constexpr decltype(Last) last = Last;
};

// clang-format off
template <> struct EnumTraits<U::Shield> : Of<T::Shield, U::Shield::S2000> {};
template <> struct EnumTraits<U::EngineSpeed> : Of<T::EngineSpeed, U::EngineSpeed::Super> {};
template <> struct EnumTraits<U::EngineAcceleration>
    : Of<T::EngineAcceleration, U::EngineAcceleration::Ultra> {};
template <> struct EnumTraits<U::Control> : Of<T::Control, U::Control::SuperManeur> {};
template <> struct EnumTraits<U::Hull> : Of<T::Hull, U::Hull::HullPlusExtra> {};
template <> struct EnumTraits<U::MainWeapon> : Of<T::MainWeapon, U::MainWeapon::Tripled> {};
template <> struct EnumTraits<U::MainWeaponDamage>
    : Of<T::MainWeaponDamage, U::MainWeaponDamage::Ultra100> {};
template <> struct EnumTraits<U::MainWeaponRate>
    : Of<T::MainWeaponRate, U::MainWeaponRate::Super> {};
template <> struct EnumTraits<U::LeftWeapon> : Of<T::LeftWeapon, U::LeftWeapon::RocketX16> {};
template <> struct EnumTraits<U::RightWeapon>
    : Of<T::RightWeapon, U::RightWeapon::LaserQuadraDamage> {};
template <> struct EnumTraits<U::EvasionMastery>
    : Of<T::EvasionMastery, U::EvasionMastery::Level10> {};
template <> struct EnumTraits<U::ShieldRecharge>
    : Of<T::ShieldRecharge, U::ShieldRecharge::ImprovedRechargeRate6> {};
template <> struct EnumTraits<U::StarterMiniRocket>
    : Of<T::StarterMiniRocket, U::StarterMiniRocket::ThreeRockets7> {};
template <> struct EnumTraits<U::StarterBomber>
    : Of<T::StarterBomber, U::StarterBomber::DamageX8_7> {};
template <> struct EnumTraits<U::StarterBackSideGunner>
    : Of<T::StarterBackSideGunner, U::StarterBackSideGunner::Gun9_7> {};
template <> struct EnumTraits<U::StarterShip> : Of<T::StarterShip, U::StarterShip::SuperShield> {};
// clang-format on

// The number of values of the enumeration E.
template <class E>
constexpr size_t CountOf() {
  return static_cast<size_t>(EnumTraits<E>::last) + 1;
}

// The number of enumerations, the values of EnumType.
inline constexpr size_t kEnumTypeCount = static_cast<size_t>(T::StarterShip) + 1;

}  // namespace upgrade_enums

using upgrade_enums::CountOf;
using upgrade_enums::EnumTraits;
using upgrade_enums::kEnumTypeCount;

const EnumInfo& GetEnumInfo(ShipUpgrades::EnumType type);
// Whether `value` is a value of the enumeration `type`.
bool IsEnumValue(ShipUpgrades::EnumType type, int32_t value);
// The enumeration's last value.
int32_t LastEnumValue(ShipUpgrades::EnumType type);

}  // namespace driftwing
