#pragma once
// The vector art of ships, projectiles and their parts: neon outlines with a
// faint fill, drawn in a unit box (y up, the nose at +y). Colours here are
// white-based; the renderer's colour tints them.

#include <memory>

#include "engine/VectorArt.h"

namespace driftwing::art {

using ArtPtr = std::shared_ptr<const engine::VectorArt>;

ArtPtr PlayerHull();    // arrowhead fighter, the player's 3D model
ArtPtr EnemyHull();     // forward-swept raider, an enemy's 3D model
ArtPtr ShieldBubble();  // ring round a ship, the 3D shield
ArtPtr Bar();           // a filled strip, the shield bar
ArtPtr HullPlusMark();  // a small plus: the hull will survive a crash
ArtPtr Bolt();          // a projectile
ArtPtr Rocket();        // a homing rocket: nose, body and fins, nose up
ArtPtr MiniRocket();    // a stubby mini-rocket
ArtPtr Bomb();          // a spiked mine with a hot core and a faint blast ring
ArtPtr WallStrip();     // an arena edge: a bright core in a soft glow, along y

// A ship's equipment.
ArtPtr GunBarrel();      // a main gun's barrel, its muzzle at the top
ArtPtr RocketPod();      // the rocket launcher on a wing
ArtPtr LaserEmitter();   // the laser on a wing, its lens at the top
ArtPtr MiniRocketPod();  // the mini-rocket launcher on the shoulder
ArtPtr BombBay();        // the bomb dropper at the tail
ArtPtr Turret();         // the back-side gunner's turret, its barrel up
// An engine's flames, one to three side by side, hanging from the top edge.
ArtPtr EngineFlame(int flames);

}  // namespace driftwing::art
