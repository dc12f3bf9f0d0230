#include "scene/ShipEquipment.h"

#include <array>
#include <span>
#include <string>

#include "combat/BackSideGunner.h"
#include "combat/Laser.h"
#include "combat/ShipFire.h"
#include "combat/ShipMovement.h"
#include "engine/LineRenderer.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "scene/Art.h"
#include "scene/Projectiles.h"
#include "scene/ShipParts.h"
#include "upgrades/ShipConfigTables.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing {

namespace {

// Drawn under the hull (2), so the hull's outline stays on top; the turret
// sits over the flames.
constexpr int kFlameSorting = 1, kEquipmentSorting = 1, kTurretSorting = 3, kBeamSorting = 3;

// Where the main guns sit, in ship units (the ship is 0.7 long), and how far
// each is turned outwards. All muzzles lie outside the hull circle (0.26).
struct GunPlace {
  glm::vec2 at;
  float degrees;
};
constexpr std::array<GunPlace, 1> kSingle{{{{0, kGunOffset}, 0}}};
constexpr std::array<GunPlace, 2> kDouble{{{{-0.13f, 0.4f}, 0}, {{0.13f, 0.4f}, 0}}};
// The triple's wing guns splay out, so its three streams fan apart.
constexpr std::array<GunPlace, 3> kTriple{
    {{{0, 0.44f}, 0}, {{-0.22f, 0.32f}, 6}, {{0.22f, 0.32f}, -6}}};
constexpr glm::vec2 kBarrelSize{0.04f, 0.12f};

constexpr glm::vec3 kRocketPoint{-0.3f, 0.08f, 0};  // left wing, the launcher's nose
constexpr glm::vec3 kLaserPoint{0.3f, 0.08f, 0};    // right wing, the lens
constexpr glm::vec2 kPodSize{0.08f, 0.2f};
constexpr float kPodBehind = 0.09f;  // the pod's centre behind its fire point
constexpr float kBeamWidth = 0.05f;
constexpr engine::Color kBeamColor{1, 0.3f, 0.55f, 1};

constexpr glm::vec3 kMiniRocketPoint{-0.15f, 0.22f, 0};  // left shoulder
constexpr glm::vec3 kBombPoint{0, -0.42f, 0};            // behind the tail
constexpr glm::vec3 kTurretPoint{0, -0.3f, 0};           // on the tail, facing back
constexpr glm::vec2 kMiniPodSize{0.1f, 0.14f};
constexpr glm::vec2 kBombBaySize{0.12f, 0.12f};
constexpr glm::vec2 kTurretSize{0.16f, 0.16f};
// A dropped bomb lies this long: the bomber leaves a field of four or five
// behind it.
constexpr float kBombLifeTime = 8;

// The twelve engine looks, by the index the upgrades show: longer, wider,
// hotter and more flames with top speed and turning.
struct EngineLook {
  float length;  // ship units, hanging from the tail
  float width;   // all flames together
  int flames;
  float heat;  // 0: the ship's flame colour, 1: white-hot blue
};
// clang-format off
constexpr std::array<EngineLook, 12> kEngineLooks{{
    {0.14f, 0.12f, 1, 0.0f},  {0.17f, 0.13f, 1, 0.09f}, {0.2f, 0.14f, 1, 0.18f},
    {0.2f, 0.2f, 2, 0.27f},   {0.23f, 0.21f, 2, 0.36f}, {0.25f, 0.22f, 2, 0.45f},
    {0.27f, 0.23f, 2, 0.55f}, {0.29f, 0.24f, 2, 0.64f}, {0.3f, 0.27f, 3, 0.73f},
    {0.33f, 0.28f, 3, 0.82f}, {0.36f, 0.29f, 3, 0.91f}, {0.4f, 0.3f, 3, 1.0f},
}};
// clang-format on
static_assert(kEngineLooks.size() == ship_config::kEngineIndexes);
constexpr float kTail = -0.2f;  // where the flames start
constexpr engine::Color kWhiteHot{0.75f, 0.95f, 1, 1};

engine::Color Mix(const engine::Color& from, const engine::Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, glm::vec3 at,
                           float degrees = 0) {
  engine::SceneObject& o = parent.CreateChild(std::move(name));
  o.GetTransform().SetLocalPosition(at);
  if (degrees != 0) o.GetTransform().SetLocalRotation(engine::RotationZ(degrees));
  return o;
}

void AddLook(engine::SceneObject& o, const art::ArtPtr& look, glm::vec2 size,
             const engine::Color& color, int sorting) {
  o.AddComponent<engine::SpriteRenderer>(look, size, color).SetSortingOrder(sorting);
}

// A look drawn behind its fire point (a barrel, a pod), so the muzzle is at
// the point.
void AddLookBehind(engine::SceneObject& point, const art::ArtPtr& look, glm::vec2 size,
                   const engine::Color& color) {
  AddLook(Child(point, "Look", {0, -size.y / 2, 0}), look, size, color, kEquipmentSorting);
}

ShipFire& AddGun(engine::SceneObject& point, const GunSettings& settings) {
  auto& gun = point.AddComponent<ShipFire>();
  gun.bulletPrefab = settings.bullet;
  gun.bulletForce = settings.bulletForce;
  gun.bulletLifeTime = settings.bulletLifeTime;
  gun.canDmgOnlyPlayer = settings.canDmgOnlyPlayer;
  gun.canNotDmgPlayer = settings.canNotDmgPlayer;
  gun.isPlayers = settings.isPlayers;
  return gun;
}

engine::SceneObject& AddArrangement(engine::SceneObject& root, int number,
                                    std::span<const GunPlace> places, const GunSettings& guns,
                                    const engine::Color& color) {
  engine::SceneObject& arrangement =
      Child(root, "MainWeaponFirePoint" + std::to_string(number), {0, 0, 0});
  for (const GunPlace& place : places) {
    engine::SceneObject& point = Child(arrangement, "MainGun", {place.at, 0}, place.degrees);
    AddGun(point, guns);
    AddLookBehind(point, art::GunBarrel(), kBarrelSize, color);
  }
  arrangement.SetActive(number == 1);
  return arrangement;
}

void AddEngines(engine::SceneObject& root, ShipUpgrades& upgrades, const engine::Color& flame) {
  for (size_t k = 0; k < kEngineLooks.size(); ++k) {
    const EngineLook& look = kEngineLooks[k];
    engine::SceneObject& engine =
        Child(root, "Engine" + std::to_string(k), {0, kTail - look.length / 2, 0});
    const engine::Color color = Mix(flame, kWhiteHot, look.heat);
    AddLook(engine, art::EngineFlame(look.flames), {look.width, look.length}, color, kFlameSorting);
    engine.SetActive(k == 0);
    upgrades.Engines.push_back(engine);
  }
}

// The equipment rides on the banking 3D model, so that it tilts with the
// hull; on the ship's own object when there is none.
engine::SceneObject& Mount(engine::SceneObject& ship) {
  const ShipMovement* movement = ship.GetComponent<ShipMovement>();
  return movement && movement->shipTransform3d ? *movement->shipTransform3d : ship;
}

}  // namespace

ShipUpgrades& BuildShipEquipment(engine::SceneObject& ship, const GunSettings& guns,
                                 const engine::Color& flame) {
  auto& upgrades = ship.AddComponent<ShipUpgrades>();
  engine::SceneObject& root = Mount(ship);
  const engine::Color steel{0.8f, 0.9f, 1, 1};
  upgrades.mainWeaponFirePoint1 = AddArrangement(root, 1, kSingle, guns, steel);
  upgrades.mainWeaponFirePoint2 = AddArrangement(root, 2, kDouble, guns, steel);
  upgrades.mainWeaponFirePoint3 = AddArrangement(root, 3, kTriple, guns, steel);

  engine::SceneObject& rockets = Child(root, "RocketWeaponFirePoint1", kRocketPoint);
  AddGun(rockets, guns);
  ShipFire& launcher = *rockets.GetComponent<ShipFire>();
  launcher.bulletPrefab = guns.rocket;
  launcher.bulletForce = kRocketForce;
  AddLook(Child(rockets, "Look", {0, -kPodBehind, 0}), art::RocketPod(), kPodSize,
          {1, 0.75f, 0.3f, 1}, kEquipmentSorting);
  rockets.SetActive(false);
  upgrades.rocketWeaponFirePoint1 = rockets;

  engine::SceneObject& laser = Child(root, "LaserWeaponFirePoint1", kLaserPoint);
  laser.AddComponent<engine::LineRenderer>(kBeamWidth, kBeamColor).SetSortingOrder(kBeamSorting);
  AddLook(Child(laser, "Look", {0, -kPodBehind, 0}), art::LaserEmitter(), kPodSize, kBeamColor,
          kEquipmentSorting);
  upgrades.laserWeaponFirePoint1 = laser.AddComponent<Laser>();
  upgrades.laserWeaponFirePoint1->isPlayers = guns.isPlayers;
  laser.SetActive(false);

  AddEngines(root, upgrades, flame);
  return upgrades;
}

void BuildStarterWeapons(engine::SceneObject& ship, ShipUpgrades& upgrades,
                         const GunSettings& guns) {
  engine::SceneObject& root = Mount(ship);
  engine::SceneObject& mini = Child(root, "StarterMiniRocketFirePoint", kMiniRocketPoint);
  AddGun(mini, guns).bulletPrefab = MiniRocketTemplate();
  AddLookBehind(mini, art::MiniRocketPod(), kMiniPodSize, {1, 0.75f, 0.3f, 1});
  mini.SetActive(false);
  upgrades.starterMiniRocketFirePoint = mini;

  // On the hull, not the banking model: a bomb takes its dropper's
  // rotation, and one dropped in a bank would lie tilted, drawn squashed.
  engine::SceneObject& bombs = Child(ship, "StarterBomberFirePoint", kBombPoint);
  ShipFire& dropper = AddGun(bombs, guns);
  dropper.bulletPrefab = BombTemplate();
  dropper.bulletLifeTime = kBombLifeTime;
  AddLook(bombs, art::BombBay(), kBombBaySize, {1, 0.45f, 0.3f, 1}, kTurretSorting);
  bombs.SetActive(false);
  upgrades.starterBomberFirePoint = bombs;

  engine::SceneObject& turret = Child(root, "StarterBackSideGunnerFirePoint", kTurretPoint, 180);
  ShipFire& rear = AddGun(turret, guns);
  rear.bulletPrefab = TurretBulletTemplate();
  rear.isBackSideGunner = true;
  turret.AddComponent<BackSideGunner>();
  AddLook(turret, art::Turret(), kTurretSize, {0.6f, 1, 0.7f, 1}, kTurretSorting);
  turret.SetActive(false);
  upgrades.starterBackSideGunnerFirePoint = turret;
}

}  // namespace driftwing
