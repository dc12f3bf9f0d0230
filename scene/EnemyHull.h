#pragma once
// An enemy hull to fight until the pilots come: the common ship parts and a
// gun whose bolts hurt only the player's ship; it flies straight.

#include "engine/Template.h"

namespace driftwing {

engine::Template EnemyHullTemplate();

}  // namespace driftwing
