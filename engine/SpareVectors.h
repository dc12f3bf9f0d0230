#pragma once
// Spare vectors of one element type: a vector given back keeps its capacity
// for the next taker, so buffers that come and go with objects (children,
// components, particles) stop costing allocations once a fight has levelled
// off. The spares are at most as many as were ever given back at once. Each
// scene keeps its own (EngineState); one thread, as the scene.

#include <utility>
#include <vector>

namespace engine {

template <class T>
class SpareVectors {
 public:
  // An empty vector, with a spare's capacity when there is one.
  std::vector<T> Take() {
    if (spares_.empty()) return {};
    std::vector<T> taken = std::move(spares_.back());
    spares_.pop_back();
    return taken;
  }

  // Keeps `used`'s buffer (emptied) for a later Take; nothing without one.
  void Give(std::vector<T>&& used) {
    if (used.capacity() == 0) return;
    used.clear();
    spares_.push_back(std::move(used));
  }

 private:
  std::vector<std::vector<T>> spares_;
};

}  // namespace engine
