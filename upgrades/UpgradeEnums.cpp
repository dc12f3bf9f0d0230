/*
 * Holds the name and the English and Russian texts of every value of the sixteen upgrade
 * enumerations, and answers which values exist. Each enumeration has a table whose position is the
 * numeric value. Row ties a table to its EnumType, kRows collects the rows, and ByType reorders
 * them into kEnums, which the three functions at the end read. All of it is built and checked
 * while compiling, so nothing has to be set up before the first lookup. A table's length also sets
 * its track's last level, so adding or removing an entry changes how far that track can rise.
 */
#include "upgrades/UpgradeEnums.h"

#include <array>

namespace driftwing {

namespace {

using Type = ShipUpgrades::EnumType;

// A newline inside a text is part of it; so are double spaces and a
// trailing space.
constexpr std::array<EnumValueInfo, 8> kShield{{
    {"S100", std::nullopt},
    {"S150", XDescriptionAttribute("X1.5 shield", "Мощность Щита Х1.5")},
    {"S200", XDescriptionAttribute("Double Shield", "Мощность Щита Х2")},
    {"S400", XDescriptionAttribute("X4 Shield", "Мощность Щита Х4")},
    {"S800", XDescriptionAttribute("X8 shield", "Мощность Щита  Х8")},
    {"S1200", XDescriptionAttribute("X12 shield", "Мощность Щита  Х12")},
    {"S1600", XDescriptionAttribute("X16 shield", "Мощность Щита  Х16")},
    {"S2000", XDescriptionAttribute("X20 shield", "Мощность Щита  Х20")},
}};
// The entry at position n describes level n, so the entries must keep the order of the
// enumeration; the compile-time check in Row compares only the counts. Level 0 carries no text
// because an offer is described by the level it would give, which is at least 1.
constexpr std::array<EnumValueInfo, 4> kEngineSpeed{{
    {"Basic", std::nullopt},
    {"Average", XDescriptionAttribute("Improved Max Speed", "Улучшенная Максимальная скорость")},
    {"Fast", XDescriptionAttribute("High Max Speed", "Высокая Максимальная скорость")},
    {"Super", XDescriptionAttribute("Super Max Speed", "Супер Максимальная скорость")},
}};
constexpr std::array<EnumValueInfo, 5> kEngineAcceleration{{
    {"Basic", std::nullopt},
    {"Average", XDescriptionAttribute("Improved Acceleration Speed", "Улучшенное Ускорение")},
    {"High", XDescriptionAttribute("High Acceleration Speed", "Супер Ускорение")},
    {"Super", XDescriptionAttribute("Super Acceleration Speed", "Ультра Ускорение")},
    {"Ultra", XDescriptionAttribute("Ultra Acceleration Speed", "Максимальное Ускорение")},
}};
// With three entries the last level is 2, so TypicalPicks can give this track at most two picks.
constexpr std::array<EnumValueInfo, 3> kControl{{
    {"Basic", std::nullopt},
    {"Maneur", XDescriptionAttribute("Improved Maneuvers", "Улучшенная Маневренность")},
    {"SuperManeur", XDescriptionAttribute("Super Maneuvers", "Супер Маневренность")},
}};
// The Russian texts break into two lines where the English ones stay on one, so the height of the
// shown text depends on the language.
constexpr std::array<EnumValueInfo, 3> kHull{{
    {"Basic", std::nullopt},
    {"HullPlus", XDescriptionAttribute("Super Hull Survive 1 crash",
                                       "Супер Броня\nПереживает 1 столкновение в раунд")},
    {"HullPlusExtra", XDescriptionAttribute("Ultra Hull Survive all crashes",
                                            "Супер Броня\nСтолкновения Вам больше не страшны")},
}};
constexpr std::array<EnumValueInfo, 3> kMainWeapon{{
    {"Basic", std::nullopt},
    {"Doubled", XDescriptionAttribute("Double GUN", "Двойной пулемет")},
    {"Tripled", XDescriptionAttribute("Triple GUN", "Тройной пулемет")},
}};
// The position of an enumeration in EnumType is not its offer key. MainWeaponDamage is number 6
// there, but its level field is tenth in field order and is offered as key 9.
constexpr std::array<EnumValueInfo, 8> kMainWeaponDamage{{
    {"Basic20", std::nullopt},
    {"Advanced25", XDescriptionAttribute("Advanced GUN Damage", "Улучшенный урон пулемета")},
    {"High30", XDescriptionAttribute("High GUN Damage", "Высокий урон пулемета")},
    {"Super40", XDescriptionAttribute("Super GUN Damage", "Супер урон пулемета")},
    {"SuperHigh50", XDescriptionAttribute("Super High GUN Damage", "Супер Высокий урон пулемета")},
    {"Ultra65", XDescriptionAttribute("Ultra GUN Damage", "Ультра урон пулемета")},
    {"Ultra80", XDescriptionAttribute("Ultra High GUN Damage", "Ультра Высокий урон пулемета")},
    {"Ultra100",
     XDescriptionAttribute("Super Ultra High GUN Damage", "Супер Ультра Высокий урон пулемета")},
}};
constexpr std::array<EnumValueInfo, 4> kMainWeaponRate{{
    {"Basic", std::nullopt},
    {"Better", XDescriptionAttribute("Improved GUN Rate", "Улучшенная скорость стрельбы пулемета")},
    {"High", XDescriptionAttribute("High GUN Rate", "Высокая скорость стрельбы пулемета")},
    {"Super", XDescriptionAttribute("Super GUN Rate", "Максимальная скорость стрельбы пулемета")},
}};
// The first raise, from None to 1, mounts the weapon, so that text names the weapon itself; the
// later ones name an improvement to it.
constexpr std::array<EnumValueInfo, 5> kLeftWeapon{{
    {"None", std::nullopt},
    {"Rocket", XDescriptionAttribute("Rocket", "Ракетная установка")},
    {"RocketDoubleDamage", XDescriptionAttribute("Rocket Double Damage", "Двойной урон ракет")},
    {"RocketQuadraDamage", XDescriptionAttribute("Rocket X4 Damage", "Х4 Урон Ракет")},
    {"RocketX16", XDescriptionAttribute("Rocket X16 Damage", "Х16 Урон Ракет")},
}};
constexpr std::array<EnumValueInfo, 6> kRightWeapon{{
    {"None", std::nullopt},
    {"Laser", XDescriptionAttribute("Laser", "Лазерная установка")},
    {"LaserBetterReloading",
     XDescriptionAttribute("Improved Laser Reloading", "Улучшенная перезарядка лазера")},
    {"LaserLongerAction",
     XDescriptionAttribute("Improved Laser Time", "Улучшенное время действия лазера ")},
    {"LaserDoubleDamage", XDescriptionAttribute("Laser X2 Damage", "Двойной урон Лазера")},
    {"LaserQuadraDamage", XDescriptionAttribute("Laser X4 Damage", "Х4 Урона Лазера")},
}};
// The percentage in each text is five times the level: Level3 reads 15% and Level10 reads 50%. The
// numbers are written out in both languages, not computed, so a changed step has to be edited in
// each.
constexpr std::array<EnumValueInfo, 11> kEvasionMastery{{
    {"None", std::nullopt},
    {"Level1", XDescriptionAttribute("Evasion Mastery 5%", "Мастерство уворота 5%")},
    {"Level2", XDescriptionAttribute("Evasion Mastery 10%", "Мастерство уворота 10%")},
    {"Level3", XDescriptionAttribute("Evasion Mastery 15%", "Мастерство уворота 15%")},
    {"Level4", XDescriptionAttribute("Evasion Mastery 20%", "Мастерство уворота 20%")},
    {"Level5", XDescriptionAttribute("Evasion Mastery 25%", "Мастерство уворота 25%")},
    {"Level6", XDescriptionAttribute("Evasion Mastery 30%", "Мастерство уворота 30%")},
    {"Level7", XDescriptionAttribute("Evasion Mastery 35%", "Мастерство уворота 35%")},
    {"Level8", XDescriptionAttribute("Evasion Mastery 40%", "Мастерство уворота 40%")},
    {"Level9", XDescriptionAttribute("Evasion Mastery 45%", "Мастерство уворота 45%")},
    {"Level10", XDescriptionAttribute("Evasion Mastery 50%", "Мастерство уворота 50%")},
}};
// One track mixes two kinds of improvement: levels 1, 5 and 6 speak of the recharge rate, levels 2
// to 4 of the time until recharging starts. The order of the entries is therefore the order in
// which a player meets them.
constexpr std::array<EnumValueInfo, 7> kShieldRecharge{{
    {"Basic", std::nullopt},
    {"ImprovedRechargeRate1", XDescriptionAttribute("Improved Shield Recharge Rate",
                                                    "Повышенная скорость перезарядки Щита")},
    {"TimeToRecharge2", XDescriptionAttribute("Better Time to Start Shield Recharge",
                                              "Уменьшенное время до перезарядки Щита")},
    {"TimeToRecharge3", XDescriptionAttribute("Better Time to Start Shield Recharge",
                                              "Супер Уменьшенное время до перезарядки Щита")},
    {"TimeToRecharge4", XDescriptionAttribute("Super Time to Start Shield Recharge",
                                              "Ультра Уменьшенное время до перезарядки Щита")},
    {"ImprovedRechargeRate5", XDescriptionAttribute("Super Shield Recharge Rate",
                                                    "Супер Повышенная скорость перезарядки Щита")},
    {"ImprovedRechargeRate6", XDescriptionAttribute("Ultra Shield Recharge Rate",
                                                    "Ультра Повышенная скорость перезарядки Щита")},
}};
// Here level 1 has no text either: choosing the starter ship puts its line at level 1 directly, so
// the first level an offer can give is 2. The other two starter weapon lines follow the same
// pattern.
constexpr std::array<EnumValueInfo, 8> kStarterMiniRocket{{
    {"None", std::nullopt},
    {"Basic1", std::nullopt},
    {"TwoRockets2", XDescriptionAttribute("Two Mini-Rockets", "Две Мини-Ракеты")},
    {"BetterSpeed3",
     XDescriptionAttribute("Mini-Rockets Speed Improvement", "Улучшенная скорость Мини-Ракет")},
    {"Damage4", XDescriptionAttribute("Mini-Rockets X1.5 Damage", "Х1.5 Урон Мини-Ракет")},
    {"Damage5", XDescriptionAttribute("Mini-Rockets Double Damage", "Х2 Урон Мини-Ракет")},
    {"DamageTriple6", XDescriptionAttribute("Mini-Rockets Triple Damage", "Х3 Урон Мини-Ракет")},
    {"ThreeRockets7", XDescriptionAttribute("Three Mini-Rockets", "Три Мини-Ракеты")},
}};
constexpr std::array<EnumValueInfo, 8> kStarterBomber{{
    {"None", std::nullopt},
    {"Basic1", std::nullopt},
    {"Damage2", XDescriptionAttribute("Bomber Double Damage", "Двойной урон Бомб")},
    {"BetterRate3",
     XDescriptionAttribute("Bomber Better Rate", "Повышенная Скорость запуска Бомб")},
    {"DoubleSize4", XDescriptionAttribute("Bigger Bomb Size", "Увеличенный размер Бомб")},
    {"YouCannotBeDamaged5", XDescriptionAttribute("You cannot be damage by you Bombs",
                                                  "Вы больше не получаете урон от Ваших Бомб")},
    {"DamageX4_6", XDescriptionAttribute("Bomber Quadra Damage", "Х4 урон Бомб")},
    {"DamageX8_7", XDescriptionAttribute("Bomber X8 Damage", "Х8 урон Бомб")},
}};
constexpr std::array<EnumValueInfo, 8> kStarterBackSideGunner{{
    {"None", std::nullopt},
    {"Basic1", std::nullopt},
    {"Gun2",
     XDescriptionAttribute("Back-Side Gunner Double Gun", "Хвостовой стрелок\n Двойной пулемет")},
    {"Gun3",
     XDescriptionAttribute("Back-Side Gunner Triple Gun", "Хвостовой стрелок\n Тройной пулемет")},
    {"Gun6_4", XDescriptionAttribute("Back Side Double X6 Gun", "Хвостовой стрелок\n Х6 пулемет")},
    {"Distance5", XDescriptionAttribute("Back Side X1.5 Distance",
                                        "Хвостовой стрелок\n Увеличенная Дистанция стрельбы")},
    {"Distance6", XDescriptionAttribute("Back Side Double Distance",
                                        "Хвостовой стрелок\n Двойная Дистанция стрельбы")},
    {"Gun9_7", XDescriptionAttribute("Back Side Triple X9 Gun", "Хвостовой стрелок\n Х9 пулемет")},
}};
// Unlike the level tables, value 0 has a text, because it is a real ship in the selection menu and
// not a starting level.
constexpr std::array<EnumValueInfo, 4> kStarterShip{{
    {"MiniRocket",
     XDescriptionAttribute("Small Rocket Launcher\nFor Speeding Up Early Levels",
                           "Мини-Ракетная установка\nДля ускорения начальных уровней")},
    {"Bomber", XDescriptionAttribute("Bomber\nUnique Mechanics", "Бомбер\nУникальная механика")},
    {"Gunner", XDescriptionAttribute("Back-Side Gunner\nFor Speeding Up Early Levels",
                                     "Хвостовой стрелок\nДля ускорения начальных уровней")},
    {"SuperShield", XDescriptionAttribute("Power Shield\nFor Very Beginners and Masters",
                                          "Мощные щиты\nДля Начинающих и для Мастеров")},
}};

// An enumeration's row: its name and its table, which must hold every value
// of the enumeration, no more.
struct EnumRow {
  // Kept beside the info so that a row can be placed by its type, whatever its position in kRows.
  Type type;
  EnumInfo info;
};

// E is named by the caller and N is deduced from the table, which lets one function take tables of
// different lengths.
template <class E, size_t N>
constexpr EnumRow Row(std::string_view name, const std::array<EnumValueInfo, N>& values) {
  // Stops the build when a value is added to an enumeration without its entry here, or the
  // reverse. Without it, IsEnumValue and LastEnumValue would report a wrong range.
  static_assert(N == CountOf<E>(), "a table of values holds each value of its enumeration");
  // The tables have static storage, so an EnumInfo that refers to one stays valid for the whole
  // run.
  return {EnumTraits<E>::type, {name, values}};
}

using U = ShipUpgrades;
// The order of the rows is free, since ByType sorts them. A row too many does not compile; a row
// too few leaves a zeroed one, whose type reads as Shield, and EachTypeOnce then finds Shield
// twice.
constexpr std::array<EnumRow, kEnumTypeCount> kRows{{
    Row<U::Shield>("Shield", kShield),
    Row<U::EngineSpeed>("EngineSpeed", kEngineSpeed),
    Row<U::EngineAcceleration>("EngineAcceleration", kEngineAcceleration),
    Row<U::Control>("Control", kControl),
    Row<U::Hull>("Hull", kHull),
    Row<U::MainWeapon>("MainWeapon", kMainWeapon),
    Row<U::MainWeaponDamage>("MainWeaponDamage", kMainWeaponDamage),
    Row<U::MainWeaponRate>("MainWeaponRate", kMainWeaponRate),
    Row<U::LeftWeapon>("LeftWeapon", kLeftWeapon),
    Row<U::RightWeapon>("RightWeapon", kRightWeapon),
    Row<U::EvasionMastery>("EvasionMastery", kEvasionMastery),
    Row<U::ShieldRecharge>("ShieldRecharge", kShieldRecharge),
    Row<U::StarterMiniRocket>("StarterMiniRocket", kStarterMiniRocket),
    Row<U::StarterBomber>("StarterBomber", kStarterBomber),
    Row<U::StarterBackSideGunner>("StarterBackSideGunner", kStarterBackSideGunner),
    Row<U::StarterShip>("StarterShip", kStarterShip),
}};

// Each EnumType is given by exactly one row.
constexpr bool EachTypeOnce() {
  // One flag per EnumType. With as many rows as flags, the absence of a repeat also proves that no
  // type is left out.
  std::array<bool, kEnumTypeCount> given{};
  for (const EnumRow& row : kRows) {
    const auto k = static_cast<size_t>(row.type);
    if (given[k]) return false;
    given[k] = true;
  }
  return true;
}
// Needed before ByType can be relied on: a repeated type would overwrite one slot there and leave
// another with an empty table.
static_assert(EachTypeOnce());

// The rows by EnumType.
constexpr std::array<EnumInfo, kEnumTypeCount> ByType() {
  std::array<EnumInfo, kEnumTypeCount> byType{};
  // The enumerator's number becomes the index, which is what lets GetEnumInfo find an enumeration
  // without a search.
  for (const EnumRow& row : kRows) byType[static_cast<size_t>(row.type)] = row.info;
  return byType;
}
constexpr std::array<EnumInfo, kEnumTypeCount> kEnums = ByType();

}  // namespace

// The returned reference is to a constant that lasts for the whole run, so callers may keep it. A
// type outside the enumeration, including a negative one, makes at() throw std::out_of_range.
const EnumInfo& GetEnumInfo(Type type) { return kEnums.at(static_cast<size_t>(type)); }

bool IsEnumValue(Type type, int32_t value) {
  // A range test is enough because the values run without gaps from 0: for Control, 0 to 2 pass
  // while 3 and -1 do not. A negative value is refused before the type is looked up.
  return value >= 0 && static_cast<size_t>(value) < GetEnumInfo(type).values.size();
}

int32_t LastEnumValue(Type type) {
  // The count less one is the last value, again because there are no gaps: Shield has 8 entries,
  // so 7. The typical loadout uses this as the number of raises from 0; a starter line begins at
  // 1, so its 7 leaves 6. The cast comes first so that the subtraction is done on signed numbers.
  return static_cast<int32_t>(GetEnumInfo(type).values.size()) - 1;
}

}  // namespace driftwing
