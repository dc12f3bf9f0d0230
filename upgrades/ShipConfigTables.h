#pragma once
// What each upgrade level does to a ship, as data: one table per track, a
// row per level in value order. RefreshShipData reads them; a level outside
// a table leaves its targets as they were, unless the table says otherwise.
// Times are in seconds.

#include <array>
#include <cstddef>
#include <cstdint>

#include "upgrades/ShipUpgrades.h"
#include "upgrades/UpgradeEnums.h"

namespace driftwing::ship_config {

// Rows of a table are kept a few to a line.
// clang-format off

using U = ShipUpgrades;

// Shield capacity before the ship's shield multiplier, by `shield`; a level
// outside the table gives kShieldOutside.
inline constexpr std::array<int, 8> kShieldBase{100, 150, 200, 400, 800, 1200, 1600, 2000};
inline constexpr int kShieldOutside = 100;
static_assert(kShieldBase.size() == CountOf<U::Shield>());

// By `shieldRecharge`: points per frame, and seconds without damage before
// recharging starts.
struct RechargeRow {
  float shieldChargeRate;
  float shieldChargeDelay;
};
inline constexpr std::array<RechargeRow, 7> kShieldRecharge{{
    {0.5f, 2}, {1, 2}, {1, 1.6f}, {1, 1.3f}, {1, 1}, {2, 1}, {4, 1},
}};
static_assert(kShieldRecharge.size() == CountOf<U::ShieldRecharge>());

// Percent of projectiles evaded per `evasionMastery` level, for any level.
inline constexpr int kEvasionPerLevel = 5;

// Speeds by `engineSpeed`, `engineAcceleration` and `control`; a level
// outside its table gives the table's first value.
inline constexpr std::array<float, 4> kMaxSpeed{3.2f, 3.5f, 3.9f, 4.3f};
inline constexpr std::array<float, 5> kAccelerationSpeed{1.6f, 2.2f, 2.8f, 3.4f, 4.0f};
inline constexpr std::array<float, 3> kRotationSpeed{315, 330, 365};
static_assert(kMaxSpeed.size() == CountOf<U::EngineSpeed>());
static_assert(kAccelerationSpeed.size() == CountOf<U::EngineAcceleration>());
static_assert(kRotationSpeed.size() == CountOf<U::Control>());

// Crash survival by `hull`.
struct HullRow {
  bool isHullPlus;
  bool isHullPlusExtra;
};
inline constexpr std::array<HullRow, 3> kHull{{{false, false}, {true, false}, {true, true}}};
static_assert(kHull.size() == CountOf<U::Hull>());

// The main guns, under all three arrangements: reload by `mainWeaponRate`,
// damage by `mainWeaponDamage`. `mainWeapon` picks the one arrangement shown.
inline constexpr std::array<float, 4> kMainGunReload{0.22f, 0.2f, 0.18f, 0.16f};
inline constexpr std::array<int, 8> kMainGunDmg{20, 25, 30, 40, 50, 65, 80, 100};
static_assert(kMainGunReload.size() == CountOf<U::MainWeaponRate>());
static_assert(kMainGunDmg.size() == CountOf<U::MainWeaponDamage>());
inline constexpr size_t kMainArrangements = CountOf<U::MainWeapon>();

// The rocket launcher: its reload whatever the level, and its damage by
// `leftWeapon` from Rocket on; at None it is switched off, its damage kept.
inline constexpr float kRocketReload = 1.3f;
inline constexpr std::array<int, 5> kRocketDmg{0, 100, 200, 400, 1600};  // [0] unused
static_assert(kRocketDmg.size() == CountOf<U::LeftWeapon>());

// The laser by `rightWeapon` from Laser on; at None it is switched off, its
// values kept ([0] unused).
struct LaserRow {
  float reload;    // timeToFire and timeToFireMax
  float beamTime;  // timeToErase and timeToEraseMax
  int dmg;
};
inline constexpr std::array<LaserRow, 6> kLaser{{
    {0, 0, 0}, {1.5f, 0.5f, 1}, {1.25f, 0.5f, 1}, {1.25f, 1, 1}, {1.25f, 1, 2}, {1.25f, 1, 4},
}};
static_assert(kLaser.size() == CountOf<U::RightWeapon>());

// The starter weapons. Each refresh writes the base values, then the row of
// the level; level 0 switches the fire point off, a level outside the table
// keeps the base values with the fire point on.
inline constexpr float kMiniRocketReload = 2;
struct MiniRocketRow {
  uint32_t bulletsFireCount;
  float bulletForce;
  int dmg;
};
inline constexpr MiniRocketRow kMiniRocketBase{1, 2.6f, 30};
inline constexpr std::array<MiniRocketRow, 8> kMiniRocket{{
    {1, 2.6f, 30}, {1, 2.6f, 30}, {2, 2.6f, 30}, {2, 3.1f, 30},
    {2, 3.1f, 45}, {2, 3.1f, 60}, {2, 3.1f, 90}, {3, 3.1f, 90},
}};
static_assert(kMiniRocket.size() == CountOf<U::StarterMiniRocket>());

// A bomb is not pushed: it stays where it was dropped.
inline constexpr float kBombForce = 0;
inline constexpr uint32_t kBombsFireCount = 1;
inline constexpr float kBombBaseReload = 2;
inline constexpr int kBombBaseDmg = 75;
inline constexpr float kBombBaseSize = 2;
struct BomberRow {
  float reload;
  int dmg;
  float bulletSize;
  bool canNotDmgPlayer;  // the player's own bombs spare the player
};
inline constexpr std::array<BomberRow, 8> kBomber{{
    {2, 75, 2, false}, {2, 75, 2, false}, {2, 150, 2, false}, {1.6f, 150, 2, false},
    {1.5f, 150, 3, false}, {1.6f, 150, 3, true}, {1.6f, 300, 3, true}, {1.6f, 600, 3, true},
}};
static_assert(kBomber.size() == CountOf<U::StarterBomber>());

inline constexpr float kGunnerForce = 3;
inline constexpr int kGunnerDmg = 5;
inline constexpr float kGunnerBulletSize = 0.8f;
inline constexpr float kGunnerReload = 0.8f;
struct GunnerRow {
  uint32_t bulletsFireCount;  // 1, 2, 3, 6 or 9: the rear turret's fans
  float bulletLifeTime;       // a longer life is a longer reach
};
inline constexpr GunnerRow kGunnerBase{1, 0.2f};
inline constexpr std::array<GunnerRow, 8> kGunner{{
    {1, 0.2f}, {1, 0.2f}, {2, 0.2f}, {3, 0.2f}, {6, 0.2f}, {6, 0.3f}, {6, 0.4f}, {9, 0.2f},
}};
static_assert(kGunner.size() == CountOf<U::StarterBackSideGunner>());

// clang-format on

// The engine object shown: (engineSpeed + 1) x (control + 1) - 1, the last
// object when the ship has fewer. engineAcceleration plays no part.
constexpr int EngineIndex(U::EngineSpeed speed, U::Control control) {
  return (static_cast<int>(speed) + 1) * (static_cast<int>(control) + 1) - 1;
}
inline constexpr int kEngineIndexes =
    EngineIndex(EnumTraits<U::EngineSpeed>::last, EnumTraits<U::Control>::last) + 1;

}  // namespace driftwing::ship_config
