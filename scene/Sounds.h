#pragma once
// The game's sounds, synthesized (no sound files): a button click, a gun
// shot, an explosion and the gameplay loop, which repeats seamlessly. Each
// clip is synthesized when an output first reads its samples to play it.

#include "engine/AudioClip.h"

namespace driftwing::sounds {

struct GameSounds {
  engine::AudioClipPtr click;
  engine::AudioClipPtr shot;
  engine::AudioClipPtr explosion;
  engine::AudioClipPtr gameLoop;
};

// Made on the first call (names and lengths only), shared after that.
const GameSounds& Sounds();

}  // namespace driftwing::sounds
