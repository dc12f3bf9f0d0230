#pragma once
// A ship's upgradeable equipment, built where its upgrades find it: the
// three main-gun arrangements (one, two and three guns), the rocket launcher
// on the left wing, the laser on the right, and twelve engine objects whose
// flames grow with top speed and turning. The player's ship adds the fire
// points of the three starter weapons. Everything is built switched off but
// the single gun and the smallest engine; the upgrades switch the rest.
//
// STAND-IN until the weapons issue: the rocket launcher, the mini-rockets
// and the bombs fire the ship's plain projectile, the back-side gunner's
// turret does not turn, and the laser stays silent.

#include "engine/Color.h"
#include "engine/Template.h"

namespace engine {
class SceneObject;
}

namespace driftwing {

class ShipUpgrades;

// What the scene sets on each gun of a ship; its upgrades set the rest.
struct GunSettings {
  engine::Template bullet;
  float bulletForce;
  float bulletLifeTime;
  bool canDmgOnlyPlayer;
  bool canNotDmgPlayer;
};

// Adds the ShipUpgrades to `ship` (built by BuildShipParts) with its main
// guns, rocket launcher, laser and engines, the flames tinted `flame`. They
// ride on the ship's banking model, so they tilt with the hull.
ShipUpgrades& BuildShipEquipment(engine::SceneObject& ship, const GunSettings& guns,
                                 const engine::Color& flame);

// Adds the fire points of the mini-rockets, the bomb dropper and the
// back-side gunner, and tells `upgrades` where they are.
void BuildStarterWeapons(engine::SceneObject& ship, ShipUpgrades& upgrades,
                         const GunSettings& guns);

}  // namespace driftwing
