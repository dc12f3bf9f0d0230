#pragma once
// The ten enemy base templates: one family of octagonal stations, tinted by
// tier (bronze, silver, gold, diamond, champion). A fortified base wears an
// armour ring and studs, is larger, holds a stronger shield and fires
// faster and harder. Each shows its shield as a number, takes hits on crash
// layer 11 (so that projectiles only meet it through its own rule) and has
// one gun that turns to the player.

#include "engine/Template.h"
#include "levels/LevelsData.h"

namespace driftwing {

class EnemiesFactory;

// The template of a base kind (16 to 25); an empty template for a ship kind.
engine::Template BaseTemplate(LevelsData::EnemyType kind);
// Sets the factory's ten base templates.
void SetBaseTemplates(EnemiesFactory& factory);

}  // namespace driftwing
