/*
 * Hands out table slots, reusing the last one freed before growing.
 */
#include "engine/Ref.h"

namespace engine {

uint32_t LifeSlots::Take() {
  Slots& table = Table();
  if (table.free.empty()) {
    table.generations.push_back(0);
    return static_cast<uint32_t>(table.generations.size() - 1);
  }
  const uint32_t slot = table.free.back();
  table.free.pop_back();
  return slot;
}

void LifeSlots::Free(uint32_t slot) {
  Slots& table = Table();
  // Raised before reuse, so references holding the old number stop matching.
  ++table.generations[slot];
  table.free.push_back(slot);
}

}  // namespace engine
