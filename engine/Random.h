#pragma once
// The game's one random source. Seedable, so that a run is repeatable; the
// draws are computed here rather than by the standard distributions, whose
// results differ between standard libraries.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform in [min, max); min when the range is empty.
  static int Range(int min, int max);
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);

 private:
  static std::mt19937& Generator();
};

}  // namespace engine
