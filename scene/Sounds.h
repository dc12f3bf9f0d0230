#pragma once
// The game's sounds, synthesized at start-up (no sound files): a button
// click, a gun shot, an explosion and the gameplay loop, which repeats
// seamlessly.

#include "engine/AudioClip.h"

namespace driftwing::sounds {

struct GameSounds {
  engine::AudioClipPtr click;
  engine::AudioClipPtr shot;
  engine::AudioClipPtr explosion;
  engine::AudioClipPtr gameLoop;
};

// Made on the first call, shared after that.
const GameSounds& Sounds();

}  // namespace driftwing::sounds
