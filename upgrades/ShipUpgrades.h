#pragma once
// A ship's upgrades: its level on the fifteen upgrade tracks and the scene
// objects those levels switch and tune. Every ship, the player's and each
// enemy's, carries one; RefreshShipData turns the levels into the shield,
// engine, hull and weapon parameters of the ship's other components. For the
// player's ship it also runs the upgrade economy: the random offers between
// levels and the choice of starter ship.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace driftwing {

class Laser;
class ShipFire;

class ShipUpgrades : public engine::Behaviour {
 public:
  // The tracks: levels numbered without gaps from 0, where every ship starts.
  // clang-format off
  enum class Shield : int32_t { S100 = 0, S150, S200, S400, S800, S1200, S1600, S2000 };
  enum class EngineSpeed : int32_t { Basic = 0, Average, Fast, Super };
  enum class EngineAcceleration : int32_t { Basic = 0, Average, High, Super, Ultra };
  enum class Control : int32_t { Basic = 0, Maneur, SuperManeur };
  enum class Hull : int32_t { Basic = 0, HullPlus, HullPlusExtra };
  enum class MainWeapon : int32_t { Basic = 0, Doubled, Tripled };
  enum class MainWeaponDamage : int32_t {
    Basic20 = 0, Advanced25, High30, Super40, SuperHigh50, Ultra65, Ultra80, Ultra100
  };
  enum class MainWeaponRate : int32_t { Basic = 0, Better, High, Super };
  enum class LeftWeapon : int32_t {
    None = 0, Rocket, RocketDoubleDamage, RocketQuadraDamage, RocketX16
  };
  enum class RightWeapon : int32_t {
    None = 0, Laser, LaserBetterReloading, LaserLongerAction, LaserDoubleDamage, LaserQuadraDamage
  };
  enum class EvasionMastery : int32_t {
    None = 0, Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8, Level9, Level10
  };
  enum class ShieldRecharge : int32_t {
    Basic = 0, ImprovedRechargeRate1, TimeToRecharge2, TimeToRecharge3, TimeToRecharge4,
    ImprovedRechargeRate5, ImprovedRechargeRate6
  };
  // The starter ships' weapon lines.
  enum class StarterMiniRocket : int32_t {
    None = 0, Basic1, TwoRockets2, BetterSpeed3, Damage4, Damage5, DamageTriple6, ThreeRockets7
  };
  enum class StarterBomber : int32_t {
    None = 0, Basic1, Damage2, BetterRate3, DoubleSize4, YouCannotBeDamaged5, DamageX4_6, DamageX8_7
  };
  enum class StarterBackSideGunner : int32_t {
    None = 0, Basic1, Gun2, Gun3, Gun6_4, Distance5, Distance6, Gun9_7
  };
  // The four starter ships offered at the start of a game: a choice, not a level.
  enum class StarterShip : int32_t { MiniRocket = 0, Bomber, Gunner, SuperShield };
  // clang-format on

  // Names one of the sixteen enumerations above.
  enum class EnumType : int32_t {
    Shield,
    EngineSpeed,
    EngineAcceleration,
    Control,
    Hull,
    MainWeapon,
    MainWeaponDamage,
    MainWeaponRate,
    LeftWeapon,
    RightWeapon,
    EvasionMastery,
    ShieldRecharge,
    StarterMiniRocket,
    StarterBomber,
    StarterBackSideGunner,
    StarterShip
  };

  // One offerable track, bound to the live level field of the component
  // that built it.
  struct UpgradeItem {
    std::function<void()> Upgrade;      // raises the level by one
    std::function<int32_t()> GetValue;  // the level now
    EnumType Type;
  };

  // One of the fifteen level fields, as data: its enumeration, its name and
  // how to read and write it as a number.
  struct LevelField {
    EnumType type;
    std::string_view name;
    int32_t (*get)(const ShipUpgrades&);
    void (*set)(ShipUpgrades&, int32_t);
  };

  // The common tracks are the first twelve level fields, offered as keys 0 to 11.
  static constexpr size_t kCommonTracks = 12;
  // Offer ids besides the track keys 0 to 11.
  static constexpr int32_t kLivesOffer = -1;  // adds two lives
  // The starter ship's weapon track, offered after the common ones.
  static constexpr int32_t kStarterOffer = static_cast<int32_t>(kCommonTracks);
  static constexpr int kLivesPerOffer = 2;

  // The levels, in this order; their keys as offers are the same order, 0 to 11.
  Shield shield = Shield::S100;
  EngineSpeed engineSpeed = EngineSpeed::Basic;
  EngineAcceleration engineAcceleration = EngineAcceleration::Basic;
  Control control = Control::Basic;
  Hull hull = Hull::Basic;
  MainWeapon mainWeapon = MainWeapon::Basic;
  MainWeaponRate mainWeaponRate = MainWeaponRate::Basic;
  LeftWeapon leftWeapon = LeftWeapon::None;
  RightWeapon rightWeapon = RightWeapon::None;
  MainWeaponDamage mainWeaponDamage = MainWeaponDamage::Basic20;
  EvasionMastery evasionMastery = EvasionMastery::None;
  ShieldRecharge shieldRecharge = ShieldRecharge::Basic;
  StarterMiniRocket starterMiniRocket = StarterMiniRocket::None;
  StarterBomber starterBomber = StarterBomber::None;
  StarterBackSideGunner starterBackSideGunner = StarterBackSideGunner::None;

  // The twelve common levels, named as the fields they set; a level left out is 0.
  struct CommonLevels {
    Shield shield{};
    EngineSpeed engineSpeed{};
    EngineAcceleration engineAcceleration{};
    Control control{};
    Hull hull{};
    MainWeapon mainWeapon{};
    MainWeaponRate mainWeaponRate{};
    LeftWeapon leftWeapon{};
    RightWeapon rightWeapon{};
    MainWeaponDamage mainWeaponDamage{};
    EvasionMastery evasionMastery{};
    ShieldRecharge shieldRecharge{};
    bool operator==(const CommonLevels&) const = default;
  };
  // Every level is an int32_t: one member per common track.
  static_assert(sizeof(CommonLevels) == kCommonTracks * sizeof(int32_t));

  // Set by the scene. The three starter fire points are empty on a ship
  // without that weapon; the others are required.
  engine::Ref<engine::SceneObject> starterMiniRocketFirePoint;
  engine::Ref<engine::SceneObject> starterBomberFirePoint;
  engine::Ref<engine::SceneObject> starterBackSideGunnerFirePoint;
  engine::Ref<engine::SceneObject> mainWeaponFirePoint1;  // guns of Basic, on it or below
  engine::Ref<engine::SceneObject> mainWeaponFirePoint2;  // guns of Doubled
  engine::Ref<engine::SceneObject> mainWeaponFirePoint3;  // guns of Tripled
  engine::Ref<engine::SceneObject> rocketWeaponFirePoint1;
  engine::Ref<Laser> laserWeaponFirePoint1;
  std::vector<engine::Ref<engine::SceneObject>> Engines;  // exactly one is shown

  // The fifteen level fields in field order: the twelve common tracks, then
  // the three starter weapon lines.
  static std::span<const LevelField> LevelFields();

  // The text of `value` of the enumeration `type` in the language of this
  // moment, or the value's number when it carries no text.
  static std::string GetEnumDescription(EnumType type, int32_t value);
  // One-word ratings of this ship, always in English: "Champion", "High",
  // "Average" or "Low". The starter weapon lines count in none.
  std::string GetShieldDescription() const;
  std::string GetDamageDescription() const;
  std::string GetManevrDescription() const;

  // The player's choice of starter ship: its weapon line at level 1 and
  // offered as key 12, or a doubled shield. Does not refresh the ship.
  void SelectStarterShip(StarterShip i);
  // Every level back to 0, then a refresh; the offers and the shield
  // multiplier stay until the next SelectStarterShip.
  void ResetUpgrades();
  // The lives offer and every track that can still rise, shuffled on the
  // game's random source; at least two long (the lives offer twice when
  // nothing else is left).
  std::vector<int32_t> GetUpgradesForChoise() const;
  // The starter ships, as the selection menu shows them: 3, 0, 1, 2.
  static std::vector<int32_t> GetShipsForChoise();
  // The text of an offer: the level it would give, "+2 Lives" for the lives
  // offer, empty for an unknown id or a track at its last level.
  std::string GetDescription(int32_t id) const;
  // Applies an offer: two lives, or the track's next level and a refresh.
  void Upgrade(int32_t id);
  // The offerable tracks by offer id.
  const std::map<int32_t, UpgradeItem>& Upgrades() const { return upgrades; }

  // Sets the ship's components from its levels; see the .cpp for the steps.
  // Repeatable: every value written follows from the levels, and the shield
  // ends full.
  void RefreshShipData();
  // A preset: the twelve common levels, then a refresh. The starter weapon
  // lines stay as they are.
  void SetValues(const CommonLevels& levels);
  // The same, level by level.
  void SetValues(Shield shieldLevel, EngineSpeed engineSpeedLevel,
                 EngineAcceleration engineAccelerationLevel, Control controlLevel, Hull hullLevel,
                 MainWeapon mainWeaponLevel, MainWeaponRate mainWeaponRateLevel,
                 LeftWeapon leftWeaponLevel, RightWeapon rightWeaponLevel,
                 MainWeaponDamage mainWeaponDamageLevel, EvasionMastery evasionMasteryLevel,
                 ShieldRecharge shieldRechargeLevel);
  // The twelve common levels now.
  CommonLevels GetValues() const;

  // Applies the levels the ship has, then builds the offers.
  void OnStart() override;
  // The fifteen levels and the offerable tracks' keys.
  void HashState(engine::StateHasher& hasher) const override;

 private:
  void RefreshUpgradesToChoose();
  UpgradeItem Bind(const LevelField& field);

  void WarnOfMissingParts() const;
  void RefreshShield();
  void RefreshMovement();
  void RefreshHull();
  void RefreshMainGuns();
  void RefreshRocketLauncher();
  void RefreshMiniRockets();
  void RefreshBomber();
  void RefreshBackSideGunner();
  void RefreshLaser();
  void RefreshEngines();
  std::vector<ShipFire*> MainGuns() const;

  std::map<int32_t, UpgradeItem> upgrades;
};

}  // namespace driftwing
