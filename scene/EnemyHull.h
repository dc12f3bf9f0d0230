#pragma once
// An enemy hull to fight until the pilots come: the common ship parts and
// the upgradeable equipment (no starter weapons), its guns' projectiles
// hurting only the player's ship. Its upgrade levels start at 0 and set its
// shield, speeds and guns; it flies straight.

#include "engine/Template.h"

namespace driftwing {

engine::Template EnemyHullTemplate();

}  // namespace driftwing
