/*
 * Builds the player's ship from the common ship parts and adds what only the player has.
 * BuildPlayerShip wraps BuildPlayer in a template and instantiates it at the start position;
 * GiveLoadout may then attach a debug component to the finished ship.
 */
#include "scene/PlayerShip.h"

#include "combat/FightNames.h"
#include "combat/HitFlash.h"
#include "combat/Ship.h"
#include "controls/PlayerInput.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "levels/LevelsData.h"
#include "scene/Art.h"
#include "scene/Effects.h"
#include "scene/Projectiles.h"
#include "scene/ShipEquipment.h"
#include "scene/ShipParts.h"
#include "upgrades/DebugLoadout.h"
#include "upgrades/Loadout.h"

namespace driftwing {

namespace {

constexpr glm::vec3 kHullPlusOffset{0.4f, 0, 0};  // right of the bar
constexpr float kHullPlusSize = 0.14f;

// The model stays null in this constant; BuildPlayer fills it in on a copy.
const ShipLook kPlayerLook{
    nullptr, {0.25f, 0.95f, 1, 1}, {1, 0.65f, 0.2f, 1}, {0, 1, 0.55f, 0.6f}, {0.4f, 0.9f, 1, 1}};

// The mark is a child of the shield bar, so its offset is measured from the bar and it follows the
// bar about.
void AddHullPlus(Ship& ship, engine::SceneObject& bar) {
  engine::SceneObject& mark = bar.CreateChild("HullPlus");
  mark.GetTransform().SetLocalPosition(kHullPlusOffset);
  mark.AddComponent<engine::SpriteRenderer>(art::HullPlusMark(), glm::vec2(kHullPlusSize),
                                            engine::Color{1, 0.85f, 0.25f, 1});
  mark.SetActive(false);  // the ship shows it while its hull will survive a crash
  ship.hullPlus = mark;
}

void BuildPlayer(engine::SceneObject& root) {
  ShipLook look = kPlayerLook;
  look.model = art::PlayerHull();
  ShipParts parts = BuildShipParts(root, look);
  parts.ship.isPlayer = true;
  parts.ship.explosion = PlayerExplosionTemplate(look.explosion);
  // The link runs both ways: the flash needs the model it acts on, and the ship needs the flash.
  auto& flash = root.AddComponent<HitFlash>();
  flash.model = parts.model;
  parts.ship.hitFlash = flash;
  AddHullPlus(parts.ship, parts.shieldBar);
  root.AddComponent<PlayerInput>();
  // The player's own projectiles never hurt the player.
  const GunSettings guns{PlayerBulletTemplate(), 4,   1.2f, false, true,
                         PlayerRocketTemplate(), true};
  // The order is fixed, as the starter weapons need the upgrades object returned here. Both calls
  // get the same gun settings.
  ShipUpgrades& upgrades = BuildShipEquipment(root, guns, look.glow);
  BuildStarterWeapons(root, upgrades, guns);
}

}  // namespace

engine::SceneObject& BuildPlayerShip(engine::Scene& scene, engine::SceneObject* parent) {
  // The quaternion's first component is w, so 1, 0, 0, 0 means no rotation.
  const engine::Template recipe(kPlayerName, BuildPlayer);
  return scene.Instantiate(recipe, PlayerInput::kStartPosition, glm::quat(1, 0, 0, 0), parent);
}

void GiveLoadout(engine::SceneObject& player, const Loadout& loadout) {
  if (loadout.Empty()) return;
  auto& debug = player.AddComponent<DebugLoadout>();
  debug.loadout = loadout;
  // Reads the level when called, not now, so it follows the session's progress. The cursor counts
  // from 0: a cursor of 0 gives level 1.
  debug.levelNow = [] { return LevelsData::GetLevel() + 1; };
}

}  // namespace driftwing
