#pragma once
// Spare vectors of one element type: a vector given back keeps its capacity
// for the next taker, so buffers that come and go with objects (children,
// components, particles) stop costing allocations once a fight has levelled
// off. The spares are at most as many as were ever given back at once. One
// thread, as the scene.

#include <utility>
#include <vector>

namespace engine {

template <class T>
class SpareVectors {
 public:
  // An empty vector, with a spare's capacity when there is one.
  static std::vector<T> Take() {
    std::vector<std::vector<T>>& spares = Spares();
    if (spares.empty()) return {};
    std::vector<T> taken = std::move(spares.back());
    spares.pop_back();
    return taken;
  }

  // Keeps `used`'s buffer (emptied) for a later Take; nothing without one.
  static void Give(std::vector<T>&& used) {
    if (used.capacity() == 0) return;
    used.clear();
    Spares().push_back(std::move(used));
  }

 private:
  // Never freed: vectors of objects in static storage may be given back
  // after any static store is gone.
  static std::vector<std::vector<T>>& Spares() {
    static auto* spares = new std::vector<std::vector<T>>;
    return *spares;
  }
};

}  // namespace engine
