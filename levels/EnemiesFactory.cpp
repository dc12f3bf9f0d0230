/*
 * Turns an enemy kind into an object in the scene, and a count of enemies into spawn points, both
 * by table lookup. A base kind picks its own template; the ship kinds share one template and are
 * then given a pilot level and, save for kind 0, a preset of upgrade levels. The tables are
 * indexed by kind, count or preset, so their order carries meaning. The two jobs are separate:
 * GetPositions creates nothing, and InstantiateEnemy puts nothing at a spawn point. OnCreate looks
 * up the container that parents the enemies, so it has to run before the first InstantiateEnemy.
 */
#include "levels/EnemiesFactory.h"

#include <array>
#include <stdexcept>

#include "combat/FightNames.h"
#include "engine/Random.h"
#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "levels/EnemyAI.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing {

namespace {

using E = LevelsData::EnemyType;
using Level = EnemyAI::Level;

// The spawn points: a far row at y = 2.1 and a near row at y = 1.5, on the
// five columns -1, -0.5, 0, 0.5 and 1.
constexpr glm::vec2 kFarMid{0, 2.1f}, kNearMid{0, 1.5f};
constexpr glm::vec2 kFarLeft{-1, 2.1f}, kFarRight{1, 2.1f};
constexpr glm::vec2 kFarInLeft{-0.5f, 2.1f}, kFarInRight{0.5f, 2.1f};
constexpr glm::vec2 kNearLeft{-1, 1.5f}, kNearRight{1, 1.5f};
constexpr glm::vec2 kNearInLeft{-0.5f, 1.5f}, kNearInRight{0.5f, 1.5f};

// Also the upper bound that GetPositions checks and the length of both layout tables, so a larger
// value needs another row in each. A count of 9 already takes every spawn point but kNearMid.
constexpr int kMaxCount = 9;
struct Layout {
  // Sized for the longest layout; a shorter one leaves the rest at (0, 0), which GetPositions does
  // not copy out. For a count of 3, elements 1 and 2 do hold that filler until the drawn pair
  // replaces it.
  std::array<glm::vec2, kMaxCount> points;
};

// By count (1 to 9), with a central position (a level with a base) and
// without. A count of 3 lists only its first element; the random pair follows.
constexpr std::array<Layout, kMaxCount> kWithCentral{{
    {{kFarMid}},
    {{kFarMid, kNearMid}},
    {{kFarMid}},
    {{kFarMid, kNearMid, kFarLeft, kFarRight}},
    {{kFarMid, kFarLeft, kFarRight, kNearInLeft, kNearInRight}},
    {{kFarMid, kNearMid, kFarInLeft, kFarInRight, kNearLeft, kNearRight}},
    {{kFarMid, kFarLeft, kFarRight, kFarInLeft, kFarInRight, kNearInLeft, kNearInRight}},
    {{kFarMid, kNearMid, kFarInLeft, kFarInRight, kNearLeft, kNearRight, kNearInLeft,
      kNearInRight}},
    {{kFarMid, kFarLeft, kFarRight, kFarInLeft, kFarInRight, kNearInLeft, kNearInRight, kNearLeft,
      kNearRight}},
}};
// Only the even counts differ from the layouts with a central position.
constexpr std::array<Layout, kMaxCount> kWithoutCentral{{
    kWithCentral[0],
    {{kFarLeft, kFarRight}},
    kWithCentral[2],
    {{kFarLeft, kFarRight, kNearInLeft, kNearInRight}},
    kWithCentral[4],
    {{kFarLeft, kFarRight, kFarInLeft, kFarInRight, kNearLeft, kNearRight}},
    kWithCentral[6],
    {{kFarLeft, kFarRight, kFarInLeft, kFarInRight, kNearLeft, kNearRight, kNearInLeft,
      kNearInRight}},
    kWithCentral[8],
}};
// Elements 1 and 2 of a count of 3, by the draw.
constexpr std::array<std::array<glm::vec2, 2>, 4> kRandomPairs{{
    {kNearInLeft, kNearInRight},
    {kFarLeft, kFarRight},
    {kNearLeft, kNearRight},
    {kFarInLeft, kFarInRight},
}};

// The presets, by PresetIndex. No enemy ship has a laser: rightWeapon is
// None in every preset.
using U = ShipUpgrades;
// Unscoped and based on size_t, so that a name indexes kPresets without a cast. kPresetCount stays
// last, as it gives the table its length.
enum PresetIndex : size_t {
  kBronzePlus,
  kSilver,
  kSilverPlus,
  kGold,
  kGoldPlus,
  kDiamond,
  kDiamondPlus,
  kChampion,
  kChampionPlus,
  kPresetCount,
};

// Entries must stand in the order of PresetIndex: the compiler would accept two swapped, and their
// setters would then hand out each other's levels. The named fields have to keep the order in
// which CommonLevels declares them, and one left out would take its default without an error. The
// first two entries hold the same levels, so ship kinds 2 and 3, both with a Silver pilot, get the
// same settings from these tables.
constexpr std::array<U::CommonLevels, kPresetCount> kPresets{{
    // SetBronzePlus
    {.shield = U::Shield::S100,
     .engineSpeed = U::EngineSpeed::Basic,
     .engineAcceleration = U::EngineAcceleration::Average,
     .control = U::Control::Maneur,
     .hull = U::Hull::Basic,
     .mainWeapon = U::MainWeapon::Basic,
     .mainWeaponRate = U::MainWeaponRate::Basic,
     .leftWeapon = U::LeftWeapon::None,
     .rightWeapon = U::RightWeapon::None,
     .mainWeaponDamage = U::MainWeaponDamage::Basic20,
     .evasionMastery = U::EvasionMastery::None,
     .shieldRecharge = U::ShieldRecharge::Basic},
    // SetSilver
    {.shield = U::Shield::S100,
     .engineSpeed = U::EngineSpeed::Basic,
     .engineAcceleration = U::EngineAcceleration::Average,
     .control = U::Control::Maneur,
     .hull = U::Hull::Basic,
     .mainWeapon = U::MainWeapon::Basic,
     .mainWeaponRate = U::MainWeaponRate::Basic,
     .leftWeapon = U::LeftWeapon::None,
     .rightWeapon = U::RightWeapon::None,
     .mainWeaponDamage = U::MainWeaponDamage::Basic20,
     .evasionMastery = U::EvasionMastery::None,
     .shieldRecharge = U::ShieldRecharge::Basic},
    // SetSilverPlus
    {.shield = U::Shield::S150,
     .engineSpeed = U::EngineSpeed::Average,
     .engineAcceleration = U::EngineAcceleration::Average,
     .control = U::Control::Maneur,
     .hull = U::Hull::Basic,
     .mainWeapon = U::MainWeapon::Basic,
     .mainWeaponRate = U::MainWeaponRate::Better,
     .leftWeapon = U::LeftWeapon::None,
     .rightWeapon = U::RightWeapon::None,
     .mainWeaponDamage = U::MainWeaponDamage::Advanced25,
     .evasionMastery = U::EvasionMastery::None,
     .shieldRecharge = U::ShieldRecharge::ImprovedRechargeRate1},
    // SetGold
    {.shield = U::Shield::S150,
     .engineSpeed = U::EngineSpeed::Average,
     .engineAcceleration = U::EngineAcceleration::Average,
     .control = U::Control::Maneur,
     .hull = U::Hull::HullPlus,
     .mainWeapon = U::MainWeapon::Basic,
     .mainWeaponRate = U::MainWeaponRate::Better,
     .leftWeapon = U::LeftWeapon::None,
     .rightWeapon = U::RightWeapon::None,
     .mainWeaponDamage = U::MainWeaponDamage::High30,
     .evasionMastery = U::EvasionMastery::None,
     .shieldRecharge = U::ShieldRecharge::ImprovedRechargeRate1},
    // SetGoldPlus
    {.shield = U::Shield::S200,
     .engineSpeed = U::EngineSpeed::Average,
     .engineAcceleration = U::EngineAcceleration::Average,
     .control = U::Control::Maneur,
     .hull = U::Hull::HullPlus,
     .mainWeapon = U::MainWeapon::Basic,
     .mainWeaponRate = U::MainWeaponRate::Better,
     .leftWeapon = U::LeftWeapon::None,
     .rightWeapon = U::RightWeapon::None,
     .mainWeaponDamage = U::MainWeaponDamage::Super40,
     .evasionMastery = U::EvasionMastery::None,
     .shieldRecharge = U::ShieldRecharge::TimeToRecharge2},
    // SetDiamond
    {.shield = U::Shield::S400,
     .engineSpeed = U::EngineSpeed::Average,
     .engineAcceleration = U::EngineAcceleration::Average,
     .control = U::Control::SuperManeur,
     .hull = U::Hull::HullPlusExtra,
     .mainWeapon = U::MainWeapon::Doubled,
     .mainWeaponRate = U::MainWeaponRate::Better,
     .leftWeapon = U::LeftWeapon::None,
     .rightWeapon = U::RightWeapon::None,
     .mainWeaponDamage = U::MainWeaponDamage::Super40,
     .evasionMastery = U::EvasionMastery::Level2,
     .shieldRecharge = U::ShieldRecharge::TimeToRecharge2},
    // SetDiamondPlus
    {.shield = U::Shield::S800,
     .engineSpeed = U::EngineSpeed::Average,
     .engineAcceleration = U::EngineAcceleration::Super,
     .control = U::Control::SuperManeur,
     .hull = U::Hull::HullPlusExtra,
     .mainWeapon = U::MainWeapon::Doubled,
     .mainWeaponRate = U::MainWeaponRate::Better,
     .leftWeapon = U::LeftWeapon::Rocket,
     .rightWeapon = U::RightWeapon::None,
     .mainWeaponDamage = U::MainWeaponDamage::SuperHigh50,
     .evasionMastery = U::EvasionMastery::Level3,
     .shieldRecharge = U::ShieldRecharge::TimeToRecharge3},
    // SetChampion
    {.shield = U::Shield::S800,
     .engineSpeed = U::EngineSpeed::Fast,
     .engineAcceleration = U::EngineAcceleration::Super,
     .control = U::Control::SuperManeur,
     .hull = U::Hull::HullPlusExtra,
     .mainWeapon = U::MainWeapon::Tripled,
     .mainWeaponRate = U::MainWeaponRate::Better,
     .leftWeapon = U::LeftWeapon::RocketDoubleDamage,
     .rightWeapon = U::RightWeapon::None,
     .mainWeaponDamage = U::MainWeaponDamage::SuperHigh50,
     .evasionMastery = U::EvasionMastery::Level4,
     .shieldRecharge = U::ShieldRecharge::TimeToRecharge3},
    // SetChampionPlus
    {.shield = U::Shield::S1200,
     .engineSpeed = U::EngineSpeed::Fast,
     .engineAcceleration = U::EngineAcceleration::Super,
     .control = U::Control::SuperManeur,
     .hull = U::Hull::HullPlusExtra,
     .mainWeapon = U::MainWeapon::Tripled,
     .mainWeaponRate = U::MainWeaponRate::Better,
     .leftWeapon = U::LeftWeapon::RocketQuadraDamage,
     .rightWeapon = U::RightWeapon::None,
     .mainWeaponDamage = U::MainWeaponDamage::Ultra65,
     .evasionMastery = U::EvasionMastery::Level5,
     .shieldRecharge = U::ShieldRecharge::TimeToRecharge3},
}};

// Each ship kind, by value: its pilot's level and its preset (none for kind 0,
// which keeps the template's own levels).
struct ShipKind {
  // Graded apart from the ship: kinds 7 and 9 share SetGoldPlus, one with a Gold pilot and the
  // other with a Diamond one.
  Level pilot;
  // A pointer to a member, called on the factory itself through this->*, so the setters it names
  // must all keep this signature.
  void (EnemiesFactory::*preset)(ShipUpgrades&);
};
// The place in the list is the kind's value, so an entry inserted or moved changes the kinds after
// it too. Kind 14, for example, is a Champion pilot with SetChampion.
constexpr std::array<ShipKind, 16> kShipKinds{{
    {Level::Bronze, nullptr},
    {Level::Bronze, &EnemiesFactory::SetBronzePlus},
    {Level::Silver, &EnemiesFactory::SetBronzePlus},
    {Level::Silver, &EnemiesFactory::SetSilver},
    {Level::Silver, &EnemiesFactory::SetSilverPlus},
    {Level::Gold, &EnemiesFactory::SetSilverPlus},
    {Level::Gold, &EnemiesFactory::SetGold},
    {Level::Gold, &EnemiesFactory::SetGoldPlus},
    {Level::Diamond, &EnemiesFactory::SetGold},
    {Level::Diamond, &EnemiesFactory::SetGoldPlus},
    {Level::Diamond, &EnemiesFactory::SetDiamond},
    {Level::Diamond, &EnemiesFactory::SetDiamondPlus},
    {Level::Champion, &EnemiesFactory::SetDiamond},
    {Level::Champion, &EnemiesFactory::SetDiamondPlus},
    {Level::Champion, &EnemiesFactory::SetChampion},
    {Level::Champion, &EnemiesFactory::SetChampionPlus},
}};

// The template of each base kind, by value from BronzeBase on.
constexpr std::array<engine::Template EnemiesFactory::*, 10> kBaseTemplates{
    &EnemiesFactory::BronzeBase,
    &EnemiesFactory::SilverBase,
    &EnemiesFactory::GoldBase,
    &EnemiesFactory::DiamondBase,
    &EnemiesFactory::ChampionBase,
    &EnemiesFactory::FortifiedBronzeBase,
    &EnemiesFactory::FortifiedSilverBase,
    &EnemiesFactory::FortifiedGoldBase,
    &EnemiesFactory::FortifiedDiamondBase,
    &EnemiesFactory::FortifiedChampionBase,
};
// 16 ship kinds and 10 base kinds make 26. A kind added to the count without a table entry stops
// the build; the order within the tables is not covered and has to be kept by hand.
static_assert(kShipKinds.size() + kBaseTemplates.size() == LevelsData::kEnemyTypeCount);

}  // namespace

// Ships and bases alike are parented to this container, so the link is checked here, ahead of any
// spawning.
void EnemiesFactory::OnCreate() {
  enemiesContainer = GetScene().Find(kEnemiesContainerName);
  engine::RequireLink(*this, enemiesContainer, kEnemiesContainerName);
}

// Copies the first points of a fixed layout, so a count gives the same points each time, except
// for 3, where the second and third come from a draw. A count of 2 gives (0, 2.1) and (0, 1.5)
// with a central position, and (-1, 2.1) and (1, 2.1) without. Odd counts start at (0, 2.1) either
// way.
std::vector<glm::vec2> EnemiesFactory::GetPositions(int count, bool withCentralPosition,
                                                    engine::Random& random) {
  // Tested first because count - 1 indexes the tables: 0 would read before the first row and 10
  // past the last.
  if (count < 1 || count > kMaxCount) throw std::out_of_range("Can not GetPositions");
  const Layout& layout = (withCentralPosition ? kWithCentral : kWithoutCentral)[count - 1];
  std::vector<glm::vec2> positions(layout.points.begin(), layout.points.begin() + count);
  if (count == 3) {
    // The generator is used for this count alone; other counts leave its sequence untouched.
    // kRandomPairs has four entries, so the draw has to be 0 to 3. No pair holds kFarMid, so the
    // three points are distinct.
    const auto& pair = kRandomPairs[static_cast<size_t>(random.Range(0, 4))];
    positions[1] = pair[0];
    positions[2] = pair[1];
  }
  return positions;
}

// Returns null for a value that is no enemy type, otherwise the new object. The position argument
// plays no part: the object is made with a zero position, and a caller that has a spawn point for
// it must move it there.
engine::SceneObject* EnemiesFactory::InstantiateEnemy(LevelsData::EnemyType enemyType,
                                                      glm::vec2 /*position*/) {
  const int value = static_cast<int>(enemyType);
  // Has to come before the lookups below, which index their tables by this value without a check
  // of their own.
  if (value < 0 || value >= LevelsData::kEnemyTypeCount) return nullptr;
  if (LevelsData::IsBase(enemyType)) {
    // Base values follow the ships', so minBossValue is taken off to make the first base entry 0.
    // A base is finished once copied: it gets no pilot level and no preset.
    const engine::Template& recipe =
        this->*kBaseTemplates[static_cast<size_t>(value - LevelsData::minBossValue)];
    // The quaternion is written w first, so (1, 0, 0, 0) means no rotation; ships are made with
    // shipRotation instead.
    return &GetScene().Instantiate(recipe, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                   enemiesContainer.Get());
  }
  engine::SceneObject& ship = GetScene().Instantiate(BronzeDriverBronzeShip, glm::vec3(0.0f),
                                                     shipRotation, enemiesContainer.Get());
  const ShipKind& kind = kShipKinds[static_cast<size_t>(value)];
  // The level first: its colours and fire rule, then the preset's refresh.
  if (auto* pilot = ship.GetComponent<EnemyAI>()) pilot->SetLevel(kind.pilot);
  // Kind 0 has a null preset, and calling through a null member pointer is undefined, hence the
  // outer test.
  if (kind.preset)
    if (auto* upgrades = ship.GetComponent<ShipUpgrades>()) (this->*kind.preset)(*upgrades);
  return &ship;
}

// The setters differ only in the entry they pass on. kShipKinds points to them by name, so one
// that is renamed or removed must be changed there as well.
void EnemiesFactory::SetBronzePlus(ShipUpgrades& su) { su.SetValues(kPresets[kBronzePlus]); }
void EnemiesFactory::SetSilver(ShipUpgrades& su) { su.SetValues(kPresets[kSilver]); }
void EnemiesFactory::SetSilverPlus(ShipUpgrades& su) { su.SetValues(kPresets[kSilverPlus]); }
void EnemiesFactory::SetGold(ShipUpgrades& su) { su.SetValues(kPresets[kGold]); }
void EnemiesFactory::SetGoldPlus(ShipUpgrades& su) { su.SetValues(kPresets[kGoldPlus]); }
void EnemiesFactory::SetDiamond(ShipUpgrades& su) { su.SetValues(kPresets[kDiamond]); }
void EnemiesFactory::SetDiamondPlus(ShipUpgrades& su) { su.SetValues(kPresets[kDiamondPlus]); }
void EnemiesFactory::SetChampion(ShipUpgrades& su) { su.SetValues(kPresets[kChampion]); }
void EnemiesFactory::SetChampionPlus(ShipUpgrades& su) { su.SetValues(kPresets[kChampionPlus]); }

}  // namespace driftwing
