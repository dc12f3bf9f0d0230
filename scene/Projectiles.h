#pragma once
// Projectile templates: layer 9, a light body, a trigger circle, a Bullet
// that bursts into a hit spark of its own colour. Bolts and bombs expire;
// rockets home in and never do, trailing sparks of flame.

#include "engine/Template.h"

namespace driftwing {

// Mass of every projectile: light, so a gun's impulse of 4 sends it at 8
// units per second, about one and a half arena widths a second.
inline constexpr float kProjectileMass = 0.5f;

// The player's main-gun bolt.
engine::Template PlayerBulletTemplate();
// The back-side gunner's bolt: its own colour, so its fan reads apart from
// the main guns' stream.
engine::Template TurretBulletTemplate();
// An enemy hull's bolt.
engine::Template EnemyBulletTemplate();
// A base's shot: at full size, for its gun to shrink (and colour red); it
// hurts only the player.
engine::Template BaseBulletTemplate();

// The rocket launcher's rocket, the player's and an enemy's, and the
// mini-rocket of the mini-rocket ship (which turns faster).
engine::Template PlayerRocketTemplate();
engine::Template EnemyRocketTemplate();
engine::Template MiniRocketTemplate();
// The bomber's bomb: dropped where the ship was and left lying, large
// (its gun doubles or triples it), hot red and spiked.
engine::Template BombTemplate();
// The rocket launcher's launch impulse: with the rocket's mass, 5 units per
// second, slow enough that at 110 degrees a second it turns on a radius of
// 2.6 units, under half the arena's width.
inline constexpr float kRocketForce = 2.5f;

}  // namespace driftwing
