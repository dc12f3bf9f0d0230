#pragma once
// The game's sounds, synthesized (no sound files): a button click, the
// gameplay loop, which repeats seamlessly, and the fight's sounds: the
// player's shot, a hit on the player's shield, a hit the player lands, a
// ship's explosion, a base's destruction, a level won and a level lost.
// Each clip is synthesized when an output first reads its samples to play it.

#include "engine/AudioClip.h"

namespace driftwing::sounds {

struct GameSounds {
  engine::AudioClipPtr click;
  engine::AudioClipPtr shot;
  engine::AudioClipPtr explosion;
  engine::AudioClipPtr gameLoop;
  engine::AudioClipPtr shieldHit;
  engine::AudioClipPtr hit;
  engine::AudioClipPtr baseDestroyed;
  engine::AudioClipPtr levelWon;
  engine::AudioClipPtr levelLost;
};

// Made on the first call (names and lengths only), shared after that.
const GameSounds& Sounds();

}  // namespace driftwing::sounds
