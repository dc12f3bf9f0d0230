/*
 * Turns a table of base kinds into templates that build enemy stations. BaseTemplate picks a
 * kind's row and keeps a copy in a template, whose function runs BuildBase on a root object:
 * collider, hull sprite, gun child, shield number and Base, with the row's given values written
 * over the components' defaults. The art is drawn in a unit box and sized by its sprite, and the
 * row's tint colours hull, gun and explosion alike. Rows are found by position, so the table's
 * order must follow the enum's.
 */
#include "scene/Bases.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "combat/FightNames.h"
#include "engine/Collider2D.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/VectorArt.h"
#include "engine/WorldText.h"
#include "levels/Base.h"
#include "levels/BaseFire.h"
#include "levels/EnemiesFactory.h"
#include "scene/Effects.h"
#include "scene/Projectiles.h"

namespace driftwing {

namespace {

using E = LevelsData::EnemyType;
using engine::Color;

// One row per base kind, by value from BronzeBase on. A value left out keeps
// the default of Base or BaseFire, as the plain bases do; fortified ones are
// chosen stronger by tier.
struct BaseKind {
  E kind;
  Color tint;
  bool fortified = false;
  // Tested for presence, not for value: a row that gave 0 would still overwrite the component's
  // default.
  std::optional<float> shield{};
  std::optional<float> timeToFireMax{};  // seconds between shots
  std::optional<float> bulletForce{};
  std::optional<int> dmg{};
};

constexpr Color kBronze{0.95f, 0.6f, 0.32f, 1}, kSilver{0.78f, 0.85f, 0.98f, 1};
constexpr Color kGold{1, 0.82f, 0.2f, 1}, kDiamond{0.35f, 0.95f, 1, 1};
constexpr Color kChampion{1, 0.35f, 0.85f, 1};

constexpr std::array<BaseKind, 10> kBaseKinds{{
    {.kind = E::BronzeBase, .tint = kBronze},
    {.kind = E::SilverBase, .tint = kSilver},
    {.kind = E::GoldBase, .tint = kGold},
    {.kind = E::DiamondBase, .tint = kDiamond},
    {.kind = E::ChampionBase, .tint = kChampion},
    {.kind = E::FortifiedBronzeBase,
     .tint = kBronze,
     .fortified = true,
     .shield = 1000,
     .timeToFireMax = 0.4f,
     .bulletForce = 2.5f,
     .dmg = 100},
    {.kind = E::FortifiedSilverBase,
     .tint = kSilver,
     .fortified = true,
     .shield = 1500,
     .timeToFireMax = 0.4f,
     .bulletForce = 2.5f,
     .dmg = 125},
    {.kind = E::FortifiedGoldBase,
     .tint = kGold,
     .fortified = true,
     .shield = 2000,
     .timeToFireMax = 0.35f,
     .bulletForce = 2.5f,
     .dmg = 150},
    {.kind = E::FortifiedDiamondBase,
     .tint = kDiamond,
     .fortified = true,
     .shield = 3000,
     .timeToFireMax = 0.35f,
     .bulletForce = 3,
     .dmg = 175},
    {.kind = E::FortifiedChampionBase,
     .tint = kChampion,
     .fortified = true,
     .shield = 4000,
     .timeToFireMax = 0.3f,
     .bulletForce = 3,
     .dmg = 200},
}};

// Checked while compiling, because BaseTemplate finds a row by subtracting minBossValue from the
// kind: with base kinds starting at 16, kind 18 takes row 2, GoldBase. A row added or swapped out
// of enum order stops the build instead of giving one base another's strength.
constexpr bool RowsInKindOrder() {
  for (size_t k = 0; k < kBaseKinds.size(); ++k)
    if (static_cast<int>(kBaseKinds[k].kind) != LevelsData::minBossValue + static_cast<int>(k))
      return false;
  return true;
}
static_assert(RowsInKindOrder());

// The hit circle stays small: the spawn layout puts ships 0.5 beside and 0.6
// below the base, and they must not start touching it.
constexpr float kHitRadius = 0.28f;
constexpr float kPlainSize = 0.66f, kFortifiedSize = 0.8f;  // world units across
constexpr float kShieldTextHeight = 0.18f;
constexpr float kGunLength = 0.52f;  // the barrel shows past the shield number
constexpr int kBaseSorting = 1, kGunSorting = 2, kTextSorting = 11;

// Corners run counterclockwise from phaseDegrees. Eight of them lie 45 degrees apart, so a phase
// of 22.5 turns flat sides to the right, top, left and bottom, while a phase of 0 puts corners
// there.
std::vector<glm::vec2> Polygon(float radius, int sides, float phaseDegrees) {
  std::vector<glm::vec2> points;
  for (int k = 0; k < sides; ++k) {
    const float a = glm::radians(phaseDegrees) + 2 * std::numbers::pi_v<float> *
                                                     static_cast<float>(k) /
                                                     static_cast<float>(sides);
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

// An octagonal station with a core ring and four pylons; the fortified one
// adds an armour ring turned half a side and eight studs on it.
std::shared_ptr<const engine::VectorArt> StationArt(bool fortified) {
  engine::VectorArt art;
  // The fortified hull fills less of the box to leave room for the armour ring at 0.49; its larger
  // sprite makes up for that.
  const float hull = fortified ? 0.4f : 0.46f;
  art.paths.push_back({Polygon(hull, 8, 22.5f), {1, 1, 1, fortified ? 0.3f : 0.2f}, true, true});
  art.paths.push_back({Polygon(hull, 8, 22.5f), {}, true, false, 0.05f});
  art.paths.push_back({Polygon(hull * 0.55f, 16, 0), {1, 1, 1, 0.8f}, true, false, 0.03f});
  for (int k = 0; k < 4; ++k) {
    const glm::vec2 d = Polygon(1, 4, 0)[static_cast<size_t>(k)];
    // The middle of an octagon's side lies at cos 22.5°, about 0.92 of the corner radius, so a
    // pylon starts on the hull's flat side. On the fortified hull it runs from 0.368 to 0.46,
    // short of the ring's corner at 0.49.
    art.paths.push_back({{d * (hull * 0.92f), d * (hull + 0.06f)}, {}, false, false, 0.07f});
  }
  if (!fortified) return std::make_shared<const engine::VectorArt>(std::move(art));
  art.paths.push_back({Polygon(0.49f, 8, 0), {1, 1, 1, 0.9f}, true, false, 0.04f});
  // The same polygon as the ring's, which puts a stud on each of its corners; change both
  // together. The phase of 45 makes each stud an upright square.
  for (const glm::vec2& at : Polygon(0.49f, 8, 0)) {
    std::vector<glm::vec2> stud;
    for (const glm::vec2& p : Polygon(0.035f, 4, 45)) stud.push_back(at + p);
    art.paths.push_back({stud, {}, true, true});
  }
  return std::make_shared<const engine::VectorArt>(std::move(art));
}

// The gun: a barrel along its up direction (the muzzle) from a round hub.
std::shared_ptr<const engine::VectorArt> GunArt() {
  // Made on the first call and shared by all guns after it: the shape is the same for every kind,
  // and the tint comes from the renderer.
  static const auto art = [] {
    engine::VectorArt a;
    // The muzzle is at 0.5 in the box, so at kGunLength it sits 0.26 world units from the base's
    // centre.
    a.paths.push_back({{{-0.09f, 0}, {0.09f, 0}, {0.07f, 0.5f}, {-0.07f, 0.5f}}, {}, true, true});
    a.paths.push_back({Polygon(0.16f, 12, 0), {1, 1, 1, 0.9f}, true, true});
    return std::make_shared<const engine::VectorArt>(std::move(a));
  }();
  return art;
}

void BuildGun(engine::SceneObject& root, const BaseKind& kind) {
  engine::SceneObject& gun = root.CreateChild("BaseGun");
  gun.AddComponent<engine::SpriteRenderer>(GunArt(), glm::vec2(kGunLength), kind.tint)
      .SetSortingOrder(kGunSorting);
  auto& fire = gun.AddComponent<BaseFire>();
  fire.bulletPrefab = BaseBulletTemplate();
  if (kind.timeToFireMax) fire.timeToFireMax = *kind.timeToFireMax;
  if (kind.bulletForce) fire.bulletForce = *kind.bulletForce;
  if (kind.dmg) fire.dmg = *kind.dmg;
}

void BuildBase(engine::SceneObject& root, const BaseKind& kind) {
  root.SetLayer(kCrash2DLayer);
  root.AddComponent<engine::Collider2D>(engine::CircleShape{kHitRadius});
  const float size = kind.fortified ? kFortifiedSize : kPlainSize;
  root.AddComponent<engine::SpriteRenderer>(StationArt(kind.fortified), glm::vec2(size), kind.tint)
      .SetSortingOrder(kBaseSorting);
  BuildGun(root, kind);
  auto& text =
      root.CreateChild("ShieldText").AddComponent<engine::WorldText>("", kShieldTextHeight);
  text.SetSortingOrder(kTextSorting);
  auto& base = root.AddComponent<Base>();
  if (kind.shield) base.shield = *kind.shield;
  base.explosion = ExplosionTemplate(kind.tint);
}

}  // namespace

engine::Template BaseTemplate(LevelsData::EnemyType kind) {
  // Ship kinds must leave here: one below minBossValue would give a negative index, which the cast
  // to size_t turns into a huge one.
  if (!LevelsData::IsBase(kind)) return {};
  const BaseKind& row =
      kBaseKinds[static_cast<size_t>(static_cast<int>(kind) - LevelsData::minBossValue)];
  // Captures a copy of the row, so the template carries its own values.
  return engine::Template(std::string(LevelsData::Name(kind)),
                          [row](engine::SceneObject& root) { BuildBase(root, row); });
}

void SetBaseTemplates(EnemiesFactory& factory) {
  factory.BronzeBase = BaseTemplate(E::BronzeBase);
  factory.FortifiedBronzeBase = BaseTemplate(E::FortifiedBronzeBase);
  factory.SilverBase = BaseTemplate(E::SilverBase);
  factory.FortifiedSilverBase = BaseTemplate(E::FortifiedSilverBase);
  factory.GoldBase = BaseTemplate(E::GoldBase);
  factory.FortifiedGoldBase = BaseTemplate(E::FortifiedGoldBase);
  factory.DiamondBase = BaseTemplate(E::DiamondBase);
  factory.FortifiedDiamondBase = BaseTemplate(E::FortifiedDiamondBase);
  factory.ChampionBase = BaseTemplate(E::ChampionBase);
  factory.FortifiedChampionBase = BaseTemplate(E::FortifiedChampionBase);
}

}  // namespace driftwing
