#include "engine/Random.h"

namespace engine {

void Random::Seed(uint64_t seed) {
  std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  generator_.seed(sequence);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint32_t span = static_cast<uint32_t>(int64_t{max} - min);
  // Rejection keeps the draw unbiased: drop the top partial copy of the span.
  const uint32_t limit = static_cast<uint32_t>(-span) % span;
  uint32_t r;
  do {
    r = generator_();
  } while (r < limit);
  return static_cast<int>(int64_t{min} + r % span);
}

float Random::Range(float min, float max) {
  const double unit = static_cast<double>(generator_()) / 4294967295.0;  // [0, 1]
  return static_cast<float>(min + unit * (static_cast<double>(max) - min));
}

}  // namespace engine
