#pragma once
// Names and numbers the fight's code and its authored scene agree on: the
// containers and the player's ship that code looks up by name, and the
// collision layers and which of them meet. Each is written here once;
// builders and readers both use the constant.

#include "engine/Physics2D.h"

namespace driftwing {

// Parents every projectile, hit effect, respawn effect and the enemies' explosions;
// never switched off.
inline constexpr const char* kBulletsContainerName = "BulletsContainer";
// Parents the level's enemies.
inline constexpr const char* kEnemiesContainerName = "EnemiesContainer";
// The player's ship.
inline constexpr const char* kPlayerName = "Player";

// Collision layers.
inline constexpr int kProjectileLayer = 9;  // every object on it carries a Bullet
inline constexpr int kCrashLayer = 10;      // 2D and 3D crashes; projectiles burst on it
inline constexpr int kCrash2DLayer = 11;    // 2D crashes only

// Every layer meets every other but projectiles each other: nothing reacts to
// that pair, and in a crowded fight those pairs would be most of a step's cost.
inline void SetUpCollisionLayers(engine::Physics2D& physics) {
  physics.SetLayersTouch(kProjectileLayer, kProjectileLayer, false);
}

}  // namespace driftwing
