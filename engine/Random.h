#pragma once
// A scene's random source (Scene::Random). Seedable, so that a run is
// repeatable; the draws are computed here rather than by the standard
// distributions, whose results differ between standard libraries.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  void Seed(uint64_t seed);
  // Uniform in [min, max); min when the range is empty.
  int Range(int min, int max);
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);

 private:
  std::mt19937 generator_{5489u};
};

}  // namespace engine
