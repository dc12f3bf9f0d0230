#pragma once
// A player that acts at random, for soak runs, as an input source: every
// frame it may press a random button that a press would reach, change the
// steering (mouse button 0, 1 or none held), or tap a random point of the
// screen. It never presses or taps the exit button and never sends Escape
// (either would end the run), and sends no key at all. Its draws come from a
// generator of its own, seeded with the monkey seed, never from
// engine::Random: the game's own draws stay the game's, and a run repeats
// from its two seeds. Like the bot, it only reads the scene.

#include <cstdint>

#include "engine/InputSource.h"

namespace driftwing {

class Monkey : public engine::InputSource {
 public:
  enum class Move { Nothing, Press, Steer, Tap };

  explicit Monkey(uint64_t seed = 1) : state(seed) {}

  engine::Input NextFrame(const engine::Scene& scene) override;

 private:
  // SplitMix64: small, fast, and the same on every compiler and library.
  uint64_t Draw();
  // Uniform in [0, n), n > 0.
  uint64_t Below(uint64_t n);
  Move DrawMove();
  void Press(const engine::Scene& scene, engine::Input& input);
  void Steer();
  void Tap(const engine::Scene& scene, engine::Input& input);

  uint64_t state;
  int held = -1;  // the mouse button held to steer, or -1
};

}  // namespace driftwing
