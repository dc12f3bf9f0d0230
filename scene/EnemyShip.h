#pragma once
// The enemy ship template, the one every ship kind copies: the common ship
// parts and upgradeable equipment, a pilot, and what the pilot's level
// recolours (a halo on the ship, its 3D model, its engines' exhaust). Its
// own upgrade levels are all basic: kind 0 flies them as they are.

#include "engine/Template.h"

namespace driftwing {

engine::Template EnemyShipTemplate();

}  // namespace driftwing
