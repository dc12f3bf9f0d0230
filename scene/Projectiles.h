#pragma once
// Projectile templates: layer 9, a light body, a trigger circle, a Bullet
// that expires and bursts into a hit spark of its own colour.

#include "engine/Template.h"

namespace driftwing {

// Mass of every projectile: light, so a gun's impulse of 4 sends it at 8
// units per second, about one and a half arena widths a second.
inline constexpr float kProjectileMass = 0.5f;

// The player's main-gun bolt.
engine::Template PlayerBulletTemplate();
// An enemy hull's bolt.
engine::Template EnemyBulletTemplate();
// A base's shot: at full size, for its gun to shrink (and colour red); it
// hurts only the player.
engine::Template BaseBulletTemplate();

}  // namespace driftwing
