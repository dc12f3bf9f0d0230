#pragma once
// One-shot effects: bursts of particles that remove their own object when
// the burst is over, so none pile up over a long level.

#include "engine/Color.h"
#include "engine/Template.h"

namespace driftwing {

// A ship blowing up: a large, slow-fading burst.
engine::Template ExplosionTemplate(const engine::Color& color);
// The player's ship blowing up: a burst wider, denser and longer than an
// enemy's, so that at a phone's size the player sees where they died.
engine::Template PlayerExplosionTemplate(const engine::Color& color);
// A projectile bursting on a hit: a small, quick spark.
engine::Template HitEffectTemplate(const engine::Color& color);
// An enemy ship coming back: a slow spark a second long, where it returns.
engine::Template RespawnEffectTemplate();
// A floating damage number (held by ships; no hit shows one yet).
engine::Template DamageFlowTextTemplate();

}  // namespace driftwing
