/*
 * Turns the level fields of ShipUpgrades into settings on the ship's other components, and runs
 * the offers that raise those levels. The kLevelFields table gives generic code numeric access to
 * every level, so offers, resets and hashing work by index instead of by field name. An offer
 * picked from GetUpgradesForChoise goes to Upgrade, which raises the live field through the
 * callbacks made by Bind and then calls RefreshShipData. That call rewrites shield, movement,
 * hull, guns, laser and engines from the current levels, so code that changes a level field
 * directly must call it before the ship shows the change. SelectStarterShip and the offer
 * callbacks leave that refresh to their caller.
 */
#include "upgrades/ShipUpgrades.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

#include "combat/Laser.h"
#include "combat/Ship.h"
#include "combat/ShipFire.h"
#include "combat/ShipMovement.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "flow/StaticData.h"
#include "upgrades/ShipConfigTables.h"
#include "upgrades/UpgradeEnums.h"

namespace driftwing {

namespace {

using Type = ShipUpgrades::EnumType;
namespace cfg = ship_config;

// The member is a template argument, so each instantiation is an ordinary function whose address
// fits the `get` pointer of a LevelField.
template <auto Member>
int32_t GetLevel(const ShipUpgrades& upgrades) {
  return static_cast<int32_t>(upgrades.*Member);
}

// The enumeration of the level field `Member`.
template <auto Member>
using LevelOf = std::remove_cvref_t<decltype(std::declval<ShipUpgrades&>().*Member)>;

// Stores the number without a range check. The enumerations have int32_t as their underlying type,
// so even a number with no enumerator is kept as it is, and callers that raise a level test it
// with IsEnumValue first.
template <auto Member>
void SetLevel(ShipUpgrades& upgrades, int32_t level) {
  upgrades.*Member = static_cast<LevelOf<Member>>(level);
}

// The level field `Member`, its enumeration known from its type.
template <auto Member>
constexpr ShipUpgrades::LevelField Field(std::string_view name) {
  return {EnumTraits<LevelOf<Member>>::type, name, &GetLevel<Member>, &SetLevel<Member>};
}

// In field order: the common tracks first, so that a track's index here is
// its key as an offer.
constexpr std::array<ShipUpgrades::LevelField, kEnumTypeCount - 1> kLevelFields{{
    Field<&ShipUpgrades::shield>("shield"),
    Field<&ShipUpgrades::engineSpeed>("engineSpeed"),
    Field<&ShipUpgrades::engineAcceleration>("engineAcceleration"),
    Field<&ShipUpgrades::control>("control"),
    Field<&ShipUpgrades::hull>("hull"),
    Field<&ShipUpgrades::mainWeapon>("mainWeapon"),
    Field<&ShipUpgrades::mainWeaponRate>("mainWeaponRate"),
    Field<&ShipUpgrades::leftWeapon>("leftWeapon"),
    Field<&ShipUpgrades::rightWeapon>("rightWeapon"),
    Field<&ShipUpgrades::mainWeaponDamage>("mainWeaponDamage"),
    Field<&ShipUpgrades::evasionMastery>("evasionMastery"),
    Field<&ShipUpgrades::shieldRecharge>("shieldRecharge"),
    Field<&ShipUpgrades::starterMiniRocket>("starterMiniRocket"),
    Field<&ShipUpgrades::starterBomber>("starterBomber"),
    Field<&ShipUpgrades::starterBackSideGunner>("starterBackSideGunner"),
}};

// The index in kLevelFields of the field of the enumeration `type`; the
// table's size when there is none.
constexpr size_t FieldOf(Type type) {
  // Returning the first match is what lets the check below detect duplicates: a second row of the
  // same enumeration gets the index of the earlier one.
  for (size_t k = 0; k < kLevelFields.size(); ++k)
    if (kLevelFields[k].type == type) return k;
  return kLevelFields.size();
}

// Every enumeration but the starter ship (a choice, not a level) has one
// field; the common tracks come first, the starter weapon lines after them.
constexpr bool EachEnumerationOnceCommonFirst() {
  if (kLevelFields.size() != kEnumTypeCount - 1) return false;
  for (size_t k = 0; k < kLevelFields.size(); ++k) {
    const Type type = kLevelFields[k].type;
    // A row left out of the initialiser would be zero-filled and so have type Shield. FieldOf
    // would then return 0 instead of k, and the build would stop here.
    if (type == Type::StarterShip || FieldOf(type) != k) return false;
    const bool starterLine = type == Type::StarterMiniRocket || type == Type::StarterBomber ||
                             type == Type::StarterBackSideGunner;
    // Both sides must agree: rows 0 to 11 may not be starter lines and rows 12 to 14 must be.
    // RefreshUpgradesToChoose relies on this when it takes the first kCommonTracks rows as the
    // common offers.
    if (starterLine != (k >= ShipUpgrades::kCommonTracks)) return false;
  }
  return true;
}
static_assert(EachEnumerationOnceCommonFirst());

// These are row numbers in kLevelFields (12, 13 and 14), not offer keys. Whichever line is chosen,
// its offer gets key 12.
constexpr size_t kMiniRocketField = FieldOf(Type::StarterMiniRocket);
constexpr size_t kBomberField = FieldOf(Type::StarterBomber);
constexpr size_t kBackSideGunnerField = FieldOf(Type::StarterBackSideGunner);
constexpr int kSuperShieldMultiplier = 2;

// A rating of the sum of the levels of some tracks: "Champion" with every
// one at its last level, else the first bound that holds decides.
template <auto... Members>
struct Rating {
  int highAbove;  // a sum above this is "High"
  int lowBelow;   // a sum below this is "Low"

  // The fold adds the last level of every listed track. For kSurvivability that is 7 + 2 + 10 + 6
  // = 25, and it follows by itself when a track gains a level.
  static constexpr int kChampion = (static_cast<int>(EnumTraits<LevelOf<Members>>::last) + ...);

  // The champion test has to come first, because that sum is above `highAbove` as well. Both
  // bounds are strict: with 15 and 8, a sum of 16 is "High", 15 and 8 are "Average" and 7 is
  // "Low". With `mayBeLow` false, a low sum falls through to "Average".
  std::string Of(const ShipUpgrades& upgrades, bool mayBeLow = true) const {
    const int sum = (static_cast<int>(upgrades.*Members) + ...);
    if (sum == kChampion) return "Champion";
    if (sum > highAbove) return "High";
    if (sum < lowBelow && mayBeLow) return "Low";
    return "Average";
  }
};

using U = ShipUpgrades;
constexpr Rating<&U::shield, &U::hull, &U::evasionMastery, &U::shieldRecharge> kSurvivability{
    .highAbove = 15, .lowBelow = 8};
constexpr Rating<&U::mainWeapon, &U::mainWeaponRate, &U::leftWeapon, &U::rightWeapon,
                 &U::mainWeaponDamage>
    kDamage{.highAbove = 15, .lowBelow = 10};
// The bounds leave a narrow middle: sums 4 and 5 are "Average", 3 is already "Low" and 6 is
// "High". The top sum is 3 + 4 + 2 = 9.
constexpr Rating<&U::engineSpeed, &U::engineAcceleration, &U::control> kManeuverability{
    .highAbove = 5, .lowBelow = 4};

template <class Level>
int32_t L(Level level) {
  return static_cast<int32_t>(level);
}

bool IsEnglish() { return StaticData::LanguageNow() == StaticData::ELanguage::English; }

// The row of `level`, or nullptr when the level is outside the table.
template <class Table, class Level>
const typename Table::value_type* RowOf(const Table& table, Level level) {
  // The level is compared as a signed 64-bit number, so a negative one is rejected before the cast
  // to size_t. The result points into the table itself, so the table must outlive it.
  const int64_t k = static_cast<int64_t>(level);
  if (k < 0 || k >= static_cast<int64_t>(table.size())) return nullptr;
  return &table[static_cast<size_t>(k)];
}

// The row of `level`, or the table's first row when it is outside.
template <class Table, class Level>
typename Table::value_type RowOrFirst(const Table& table, Level level) {
  // Returns a copy, unlike RowOf. The table must have at least one row, since row 0 is the
  // fallback.
  const auto* row = RowOf(table, level);
  return row ? *row : table[0];
}

// Sets the running value and its maximum together, so every refresh also discards whatever
// `timeToFire` had reached.
void SetReload(ShipFire& gun, float seconds) { gun.timeToFire = gun.timeToFireMax = seconds; }

// The Write overloads set just the columns their row type has. Everything else on the gun must
// come from the base values that the calling refresh step writes beforehand.
void Write(ShipFire& gun, const cfg::MiniRocketRow& row) {
  gun.bulletsFireCount = row.bulletsFireCount;
  gun.bulletForce = row.bulletForce;
  gun.dmg = row.dmg;
}

void Write(ShipFire& gun, const cfg::BomberRow& row) {
  SetReload(gun, row.reload);
  gun.dmg = row.dmg;
  gun.bulletSize = row.bulletSize;
  gun.canNotDmgPlayer = row.canNotDmgPlayer;
}

void Write(ShipFire& gun, const cfg::GunnerRow& row) {
  gun.bulletsFireCount = row.bulletsFireCount;
  gun.bulletLifeTime = row.bulletLifeTime;
}

// A starter weapon's gun, its fire point switched on at any level but 0;
// nullptr when the ship has no such weapon.
template <class Level>
ShipFire* ArmStarter(const engine::Ref<engine::SceneObject>& point, Level level) {
  if (!point) return nullptr;
  // The gun is looked up before the point is switched, so a point without a ShipFire keeps its
  // active state. A level outside the enumeration is not None and therefore switches the point on,
  // after which the caller's base values apply.
  ShipFire* gun = point->GetComponent<ShipFire>();
  if (!gun) return nullptr;
  // The final state of "on, then off again at level 0", without the churn.
  point->SetActive(level != Level::None);
  return gun;
}

}  // namespace

std::span<const ShipUpgrades::LevelField> ShipUpgrades::LevelFields() { return kLevelFields; }

// --- Descriptions and ratings ---

std::string ShipUpgrades::GetEnumDescription(EnumType type, int32_t value) {
  // This test also guards the index below, since `values` is addressed directly by the level
  // number.
  if (!IsEnumValue(type, value)) return std::to_string(value);
  const auto& record = GetEnumInfo(type).values[static_cast<size_t>(value)].description;
  if (!record) return std::to_string(value);
  return std::string(IsEnglish() ? record->Text : record->TextRu);
}

std::string ShipUpgrades::GetShieldDescription() const { return kSurvivability.Of(*this); }

std::string ShipUpgrades::GetDamageDescription() const {
  // A ship with the Tripled arrangement is not rated "Low", however small its sum: Tripled alone
  // gives 2, which is below 10 but reads "Average".
  return kDamage.Of(*this, mainWeapon < MainWeapon::Tripled);
}

std::string ShipUpgrades::GetManevrDescription() const { return kManeuverability.Of(*this); }

// --- Offers and starter ships ---

ShipUpgrades::UpgradeItem ShipUpgrades::Bind(const LevelField& field) {
  // The callbacks hold a Ref and test it on every call instead of keeping a bare `this`. They read
  // the live field, so an item stays correct when the level is changed elsewhere. Raising neither
  // checks the last level nor refreshes the ship; ShipUpgrades::Upgrade does both.
  const engine::Ref<ShipUpgrades> self(this);
  return {[self, field] {
            if (self) field.set(*self, field.get(*self) + 1);
          },
          [self, field] { return self ? field.get(*self) : 0; }, field.type};
}

// Replaces the whole map, which also drops a starter line held under key 12. The levels themselves
// are untouched, because items store callbacks and not values.
void ShipUpgrades::RefreshUpgradesToChoose() {
  std::map<int32_t, UpgradeItem> fresh;
  for (size_t key = 0; key < kCommonTracks; ++key)
    fresh.emplace(static_cast<int32_t>(key), Bind(kLevelFields[key]));
  upgrades = std::move(fresh);
}

void ShipUpgrades::SelectStarterShip(StarterShip i) {
  // The rebuild must come before `offer` runs: it brings the map back to twelve entries, so the
  // next free key is 12, the value of kStarterOffer. Clearing the three lines and the multiplier
  // afterwards keeps a second choice from adding to the first.
  RefreshUpgradesToChoose();
  starterMiniRocket = StarterMiniRocket::None;
  starterBomber = StarterBomber::None;
  starterBackSideGunner = StarterBackSideGunner::None;
  Ship* ship = Object().GetComponent<Ship>();
  if (ship) ship->shieldMultiplier = 1;
  const auto offer = [this](size_t field) {
    upgrades.emplace(static_cast<int32_t>(upgrades.size()), Bind(kLevelFields[field]));
    // The line starts at level 1, so the first upgrade offered for it is level 2.
    kLevelFields[field].set(*this, 1);
  };
  // A value outside the enumeration matches no case and leaves the ship with no starter line and a
  // multiplier of 1.
  switch (i) {
    case StarterShip::MiniRocket: offer(kMiniRocketField); return;
    case StarterShip::Bomber: offer(kBomberField); return;
    case StarterShip::Gunner: offer(kBackSideGunnerField); return;
    case StarterShip::SuperShield:
      if (ship) ship->shieldMultiplier = kSuperShieldMultiplier;
      return;
  }
}

void ShipUpgrades::ResetUpgrades() {
  // The table includes the three starter lines, so the refresh that follows also switches their
  // fire points off.
  for (const LevelField& field : kLevelFields) field.set(*this, 0);
  RefreshShipData();
}

std::vector<int32_t> ShipUpgrades::GetUpgradesForChoise() const {
  std::vector<int32_t> ids{kLivesOffer};
  // A track qualifies when its next level exists: hull at 1 is listed because 2 is a value, hull
  // at 2 is not. The map iterates by ascending key, so the list before the shuffle is the same for
  // the same levels, and the result then depends on the random source alone.
  for (const auto& [key, item] : upgrades)
    if (IsEnumValue(item.Type, item.GetValue() + 1)) ids.push_back(key);
  const int n = static_cast<int>(ids.size());
  // A forward shuffle: position i swaps with one drawn from i up to the end, so a caller may take
  // the first few ids as a random pick. The draw must stay below n because it indexes `ids`. The
  // number of draws affects what later users of the same random source get, so keep it stable.
  for (int i = 0; i < n; ++i)
    std::swap(ids[static_cast<size_t>(i)],
              ids[static_cast<size_t>(GetScene().Random().Range(i, n))]);
  // Done after the shuffle, so the padding costs no extra draw.
  if (ids.size() == 1) ids.push_back(kLivesOffer);
  return ids;
}

std::vector<int32_t> ShipUpgrades::GetShipsForChoise() {
  return {L(StarterShip::SuperShield), L(StarterShip::MiniRocket), L(StarterShip::Bomber),
          L(StarterShip::Gunner)};
}

std::string ShipUpgrades::GetDescription(int32_t id) const {
  // The number in these texts is written out, so a change to kLivesPerOffer needs the same change
  // here.
  if (id == kLivesOffer) return IsEnglish() ? "+2 Lives" : "+2 Жизни";
  const auto found = upgrades.find(id);
  if (found == upgrades.end()) return {};
  const UpgradeItem& item = found->second;
  const int32_t next = item.GetValue() + 1;
  // Without this test GetEnumDescription would answer with the bare number, such as "3" for a hull
  // already at level 2.
  if (!IsEnumValue(item.Type, next)) return {};
  return GetEnumDescription(item.Type, next);
}

void ShipUpgrades::Upgrade(int32_t id) {
  // Lives belong to StaticData and not to the ship, so this path skips the refresh and leaves the
  // shield's charge as it is.
  if (id == kLivesOffer) {
    if (StaticData::i) StaticData::i->AddLives(kLivesPerOffer);
    return;
  }
  const auto found = upgrades.find(id);
  if (found == upgrades.end()) return;
  const UpgradeItem& item = found->second;
  // The range test is needed here because the item's own callback has none. A known track at its
  // last level is not raised, but the refresh still runs and refills the shield.
  if (IsEnumValue(item.Type, item.GetValue() + 1)) item.Upgrade();
  RefreshShipData();
}

// All twelve fields are written before the single refresh, since some steps combine levels, such
// as the engine picked from speed and control. A new common track needs a line here, in GetValues
// and in CommonLevels; the size assertion in the header covers the struct alone.
void ShipUpgrades::SetValues(const CommonLevels& levels) {
  shield = levels.shield;
  engineSpeed = levels.engineSpeed;
  engineAcceleration = levels.engineAcceleration;
  control = levels.control;
  hull = levels.hull;
  mainWeapon = levels.mainWeapon;
  mainWeaponRate = levels.mainWeaponRate;
  leftWeapon = levels.leftWeapon;
  rightWeapon = levels.rightWeapon;
  mainWeaponDamage = levels.mainWeaponDamage;
  evasionMastery = levels.evasionMastery;
  shieldRecharge = levels.shieldRecharge;
  RefreshShipData();
}

void ShipUpgrades::SetValues(Shield shieldLevel, EngineSpeed engineSpeedLevel,
                             EngineAcceleration engineAccelerationLevel, Control controlLevel,
                             Hull hullLevel, MainWeapon mainWeaponLevel,
                             MainWeaponRate mainWeaponRateLevel, LeftWeapon leftWeaponLevel,
                             RightWeapon rightWeaponLevel, MainWeaponDamage mainWeaponDamageLevel,
                             EvasionMastery evasionMasteryLevel,
                             ShieldRecharge shieldRechargeLevel) {
  // Every parameter has its own scoped enumeration, so arguments given in the wrong order do not
  // compile.
  SetValues({.shield = shieldLevel,
             .engineSpeed = engineSpeedLevel,
             .engineAcceleration = engineAccelerationLevel,
             .control = controlLevel,
             .hull = hullLevel,
             .mainWeapon = mainWeaponLevel,
             .mainWeaponRate = mainWeaponRateLevel,
             .leftWeapon = leftWeaponLevel,
             .rightWeapon = rightWeaponLevel,
             .mainWeaponDamage = mainWeaponDamageLevel,
             .evasionMastery = evasionMasteryLevel,
             .shieldRecharge = shieldRechargeLevel});
}

ShipUpgrades::CommonLevels ShipUpgrades::GetValues() const {
  return {.shield = shield,
          .engineSpeed = engineSpeed,
          .engineAcceleration = engineAcceleration,
          .control = control,
          .hull = hull,
          .mainWeapon = mainWeapon,
          .mainWeaponRate = mainWeaponRate,
          .leftWeapon = leftWeapon,
          .rightWeapon = rightWeapon,
          .mainWeaponDamage = mainWeaponDamage,
          .evasionMastery = evasionMastery,
          .shieldRecharge = shieldRecharge};
}

// Building the offers here leaves just the twelve common tracks, so SelectStarterShip has to run
// after this for its line to stay on offer.
void ShipUpgrades::OnStart() {
  WarnOfMissingParts();
  RefreshShipData();
  RefreshUpgradesToChoose();
}

void ShipUpgrades::WarnOfMissingParts() const {
  // The starter fire points are left out because a ship may lack them. One missing part is enough
  // for the warning, which is given once for the whole ship and does not say which part it is.
  const bool complete = Object().GetComponent<Ship>() && Object().GetComponent<ShipMovement>() &&
                        mainWeaponFirePoint1 && mainWeaponFirePoint2 && mainWeaponFirePoint3 &&
                        rocketWeaponFirePoint1 && laserWeaponFirePoint1 && !Engines.empty();
  if (!complete)
    GetScene().Log().Warning("ship \"" + Object().Name() +
                             "\" lacks parts its upgrades set; those are left as they are");
}

// --- The ship set up from its levels ---

// The fourteen steps, in order. A level outside its enumeration leaves the
// step's targets as they were, unless the step says otherwise.
void ShipUpgrades::RefreshShipData() {
  // Each step looks up its own targets and returns early when they are absent, so a missing part
  // does not hold up the steps after it.
  RefreshShield();          // steps 1 to 3: capacity (refilled), recharge, evasion
  RefreshMovement();        // step 4
  RefreshHull();            // step 5
  RefreshMainGuns();        // steps 6 to 8: arrangement, reload, damage
  RefreshRocketLauncher();  // step 9
  RefreshMiniRockets();     // step 10
  RefreshBomber();          // step 11
  RefreshBackSideGunner();  // step 12
  RefreshLaser();           // step 13
  RefreshEngines();         // step 14
}

void ShipUpgrades::RefreshShield() {
  Ship* ship = Object().GetComponent<Ship>();
  if (!ship) return;
  const int* base = RowOf(cfg::kShieldBase, shield);
  // An unknown shield level gets the kShieldOutside capacity instead of keeping the old one, and
  // the multiplier applies to that as well.
  const int capacity = (base ? *base : cfg::kShieldOutside) * ship->shieldMultiplier;
  ship->shieldMax = ship->shield = static_cast<float>(capacity);
  if (const auto* row = RowOf(cfg::kShieldRecharge, shieldRecharge)) {
    ship->shieldChargeRate = row->shieldChargeRate;
    ship->shieldChargeDelayMax = ship->shieldChargeDelay = row->shieldChargeDelay;
  }
  // Evasion is a straight product with no table and no range check: level 3 gives three times
  // kEvasionPerLevel, and None gives zero.
  ship->evasion = cfg::kEvasionPerLevel * L(evasionMastery);
}

void ShipUpgrades::RefreshMovement() {
  ShipMovement* movement = Object().GetComponent<ShipMovement>();
  if (!movement) return;
  // Unlike most steps, a level outside its table falls back to the first row here, so the three
  // values are rewritten on every refresh.
  movement->accelerationSpeed = RowOrFirst(cfg::kAccelerationSpeed, engineAcceleration);
  movement->maxSpeed = RowOrFirst(cfg::kMaxSpeed, engineSpeed);
  movement->rotationSpeed = RowOrFirst(cfg::kRotationSpeed, control);
}

void ShipUpgrades::RefreshHull() {
  Ship* ship = Object().GetComponent<Ship>();
  const auto* row = RowOf(cfg::kHull, hull);
  if (!ship || !row) return;
  // Both flags are written for every valid level, so going back to Basic also replaces what a
  // higher level had set.
  ship->isHullPlus = row->isHullPlus;
  ship->isHullPlusExtra = row->isHullPlusExtra;
}

std::vector<ShipFire*> ShipUpgrades::MainGuns() const {
  std::vector<ShipFire*> guns;
  for (const auto* point : {&mainWeaponFirePoint1, &mainWeaponFirePoint2, &mainWeaponFirePoint3}) {
    if (!*point) continue;
    // Inactive ones too: the arrangements switched off, or the whole ship
    // while a menu hides it.
    const std::vector<ShipFire*> below = (*point)->GetComponentsInChildren<ShipFire>(true);
    guns.insert(guns.end(), below.begin(), below.end());
  }
  return guns;
}

void ShipUpgrades::RefreshMainGuns() {
  // The level doubles as the index of the point: Basic shows the first, Doubled the second,
  // Tripled the third. Without the range check, an unknown level would match no index and switch
  // all three off.
  if (IsEnumValue(Type::MainWeapon, L(mainWeapon))) {
    const std::array<const engine::Ref<engine::SceneObject>*, cfg::kMainArrangements> points{
        &mainWeaponFirePoint1, &mainWeaponFirePoint2, &mainWeaponFirePoint3};
    for (size_t k = 0; k < points.size(); ++k)
      if (*points[k]) (*points[k])->SetActive(k == static_cast<size_t>(mainWeapon));
  }
  // Guns of the hidden arrangements are tuned too. Reload and damage are looked up separately, so
  // an invalid level in one does not block the other, and each gun gets the full damage value, not
  // a share of it.
  const std::vector<ShipFire*> guns = MainGuns();
  if (const float* reload = RowOf(cfg::kMainGunReload, mainWeaponRate))
    for (ShipFire* gun : guns) SetReload(*gun, *reload);
  if (const int* dmg = RowOf(cfg::kMainGunDmg, mainWeaponDamage))
    for (ShipFire* gun : guns) gun->dmg = *dmg;
}

void ShipUpgrades::RefreshRocketLauncher() {
  if (!rocketWeaponFirePoint1) return;
  ShipFire* gun = rocketWeaponFirePoint1->GetComponent<ShipFire>();
  // The reload is set before the level is looked at, so it is written even when the launcher is
  // off or its level is unknown.
  if (gun) SetReload(*gun, cfg::kRocketReload);
  if (leftWeapon == LeftWeapon::None) {
    rocketWeaponFirePoint1->SetActive(false);  // its damage stays for the next Rocket level
    return;
  }
  const int* dmg = RowOf(cfg::kRocketDmg, leftWeapon);
  // An unknown level leaves both the point's active state and the damage as they were.
  if (!dmg) return;
  rocketWeaponFirePoint1->SetActive(true);
  if (gun) gun->dmg = *dmg;
}

void ShipUpgrades::RefreshMiniRockets() {
  ShipFire* gun = ArmStarter(starterMiniRocketFirePoint, starterMiniRocket);
  if (!gun) return;
  SetReload(*gun, cfg::kMiniRocketReload);
  // Base values go in first and the level's row on top. A level without a row therefore ends on
  // the base values and not on those of the level before it.
  Write(*gun, cfg::kMiniRocketBase);
  if (const auto* row = RowOf(cfg::kMiniRocket, starterMiniRocket)) Write(*gun, *row);
}

void ShipUpgrades::RefreshBomber() {
  ShipFire* gun = ArmStarter(starterBomberFirePoint, starterBomber);
  if (!gun) return;
  SetReload(*gun, cfg::kBombBaseReload);
  // Force and fire count have no column in BomberRow, so these constants hold at every level,
  // while reload, damage and size are replaced by the row. `canNotDmgPlayer` comes from the row
  // alone and keeps its value when there is no row.
  gun->bulletForce = cfg::kBombForce;
  gun->dmg = cfg::kBombBaseDmg;
  gun->bulletSize = cfg::kBombBaseSize;
  gun->bulletsFireCount = cfg::kBombsFireCount;
  if (const auto* row = RowOf(cfg::kBomber, starterBomber)) Write(*gun, *row);
}

void ShipUpgrades::RefreshBackSideGunner() {
  ShipFire* gun = ArmStarter(starterBackSideGunnerFirePoint, starterBackSideGunner);
  if (!gun) return;
  SetReload(*gun, cfg::kGunnerReload);
  // GunnerRow carries just the fire count and the bullet lifetime, so force, damage and bullet
  // size are the same at every level of this line.
  gun->bulletForce = cfg::kGunnerForce;
  gun->dmg = cfg::kGunnerDmg;
  gun->bulletSize = cfg::kGunnerBulletSize;
  Write(*gun, cfg::kGunnerBase);
  if (const auto* row = RowOf(cfg::kGunner, starterBackSideGunner)) Write(*gun, *row);
}

void ShipUpgrades::RefreshLaser() {
  Laser* laser = laserWeaponFirePoint1.Get();
  if (!laser) return;
  if (rightWeapon == RightWeapon::None) {
    laser->Object().SetActive(false);  // its values stay for the next Laser level
    return;
  }
  const auto* row = RowOf(cfg::kLaser, rightWeapon);
  // Checked before the laser is switched on, so an unknown level changes neither its active state
  // nor its values.
  if (!row) return;
  laser->Object().SetActive(true);
  laser->timeToFire = laser->timeToFireMax = row->reload;
  laser->timeToErase = laser->timeToEraseMax = row->beamTime;
  laser->dmg = row->dmg;
}

void ShipUpgrades::RefreshEngines() {
  // The empty test also protects the `Engines.size() - 1` below, which would wrap around to a huge
  // index. Both levels must be valid because the engine index is computed from the pair.
  if (Engines.empty() || !IsEnumValue(Type::EngineSpeed, L(engineSpeed)) ||
      !IsEnumValue(Type::Control, L(control)))
    return;
  // A ship with fewer engine objects than the index asks for shows its last one: index 5 with
  // three engines gives Engines[2].
  const size_t shown =
      std::min(static_cast<size_t>(cfg::EngineIndex(engineSpeed, control)), Engines.size() - 1);
  // Every engine off and the shown one on, without switching that one twice.
  for (size_t k = 0; k < Engines.size(); ++k)
    if (Engines[k]) Engines[k]->SetActive(k == shown);
}

void ShipUpgrades::HashState(engine::StateHasher& hasher) const {
  for (const LevelField& field : LevelFields()) hasher.Add(field.get(*this));
  // The count goes in before the keys, marking how many follow. The map is sorted, so equal sets
  // of offers feed their keys in the same order however they were built.
  hasher.Add(static_cast<uint64_t>(upgrades.size()));
  for (const auto& entry : upgrades) hasher.Add(entry.first);
}

}  // namespace driftwing
