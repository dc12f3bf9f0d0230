#pragma once
// An ordered list of owned scene objects (an object's children, the scene's
// top level) in which taking one out costs the same however long the list:
// each object knows its place, and leaves a hole there. Holes are closed,
// in order, before anyone outside the engine counts or indexes the list, and
// whenever they outnumber the objects, so the order seen is always the order
// of adding. Engine walks go through the slots and skip the holes.

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/SpareVectors.h"

namespace engine {

class SceneObject;

class ObjectList {
 public:
  // Its buffer comes from, and goes back to, the scene's `spares`.
  explicit ObjectList(SpareVectors<std::unique_ptr<SceneObject>>& spares) : spares_(spares) {}
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;
  ~ObjectList() { spares_.Give(std::move(slots_)); }

  void Add(std::unique_ptr<SceneObject> object);
  // Takes `object` out, leaving a hole in its place.
  std::unique_ptr<SceneObject> Remove(SceneObject& object);

  // The objects without holes, in order.
  size_t Size() const { return slots_.size() - holes_; }
  SceneObject& At(size_t index) const {
    Compact();
    return holes_ == 0 ? *slots_[index] : Nth(index);
  }
  bool Empty() const { return Size() == 0; }

  size_t SlotCount() const { return slots_.size(); }
  // Calls f(object) for each object, in order, skipping holes; objects
  // added meanwhile are visited too. Stops at the first false f returns
  // (when it returns bool); returns whether it went through.
  // Holes stay where they are meanwhile, so that no object moves under the
  // walk.
  template <class F>
  bool ForEach(const F& f) const {
    ++walks_;
    const WalkEnd end{walks_};
    for (size_t k = 0; k < slots_.size(); ++k) {
      SceneObject* object = slots_[k].get();
      if (!object) continue;
      if constexpr (std::is_same_v<decltype(f(*object)), bool>) {
        if (!f(*object)) return false;
      } else {
        f(*object);
      }
    }
    return true;
  }
  // Frees the last slot's object (or hole): objects go last first.
  void FreeLast();

 private:
  struct WalkEnd {
    size_t& walks;
    ~WalkEnd() { --walks; }
  };
  // Closes the holes, unless a walk is on.
  void Compact() const;
  // The index-th object, past the holes left during a walk.
  SceneObject& Nth(size_t index) const;

  // Mutable: closing the holes changes nothing anyone can see.
  SpareVectors<std::unique_ptr<SceneObject>>& spares_;
  mutable std::vector<std::unique_ptr<SceneObject>> slots_;
  mutable size_t holes_ = 0;
  mutable size_t walks_ = 0;  // ForEach calls under way
};

}  // namespace engine
