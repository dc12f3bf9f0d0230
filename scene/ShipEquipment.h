#pragma once
// A ship's upgradeable equipment, built where its upgrades find it: the
// three main-gun arrangements (one, two and three guns), the rocket launcher
// on the left wing, the laser with its beam on the right, and twelve engine
// objects whose flames grow with top speed and turning. The player's ship
// adds the three starter weapons: the mini-rocket pod, the bomb dropper and
// the back-side gunner's turret, which turns to the nearest living enemy.
// Everything is built switched off but the single gun and the smallest
// engine; the upgrades switch the rest.

#include "engine/Color.h"
#include "engine/Template.h"

namespace engine {
class SceneObject;
}

namespace driftwing {

class ShipUpgrades;

// What the scene sets on each gun of a ship; its upgrades set the rest.
struct GunSettings {
  engine::Template bullet;  // the main guns' and the turret's
  float bulletForce;
  float bulletLifeTime;
  bool canDmgOnlyPlayer;
  bool canNotDmgPlayer;
  engine::Template rocket;  // the rocket launcher's
  bool isPlayers = false;   // the guns and the laser sound as the player's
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
