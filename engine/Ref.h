#pragma once
// Safe references: a Ref<T> reads empty once its target has been freed, so
// game code can keep links to objects that may be destroyed (a pilot's ship,
// a projectile, an enemy of the last level) without dangling pointers.
//
// Every tracked object holds a life slot: an index into one table of
// generations. Freeing the object bumps its slot's generation and hands the
// slot to the next object made, so a Ref (pointer, slot, generation) to the
// old one reads empty even when the new one lives at the same address. The
// table only grows, to the most tracked objects ever alive at once: making
// and freeing objects costs no allocation once it has.

#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/BlockPool.h"

namespace engine {

class LifeSlots {
 public:
  static uint32_t Take();
  static void Free(uint32_t slot);
  static uint32_t Generation(uint32_t slot) { return Table().generations[slot]; }

 private:
  struct Slots {
    std::vector<uint32_t> generations{0};  // slot 0: no object's, for empty Refs
    std::vector<uint32_t> free;
  };
  // Never freed: objects in static storage may outlive any static table.
  static Slots& Table() {
    static Slots* slots = new Slots;
    return *slots;
  }
};

// Base of everything a Ref can point at. Made with `new`, they live in the
// block pool (see BlockPool.h).
class Tracked {
 public:
  Tracked() : lifeSlot_(LifeSlots::Take()), lifeGeneration_(LifeSlots::Generation(lifeSlot_)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  static void* operator new(size_t size) { return BlockPool::Allocate(size); }
  static void operator delete(void* block, size_t size) { BlockPool::Release(block, size); }

  // Names this object among every object made, alive or freed: a plain value
  // for tables outside the scene (a back-end's pictures of texts).
  uint64_t Identity() const { return uint64_t{lifeSlot_} << 32 | lifeGeneration_; }

 protected:
  ~Tracked() { LifeSlots::Free(lifeSlot_); }

 private:
  template <class T>
  friend class Ref;
  uint32_t lifeSlot_;
  uint32_t lifeGeneration_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target)  // NOLINT(google-explicit-constructor): a Ref is made from a pointer freely
      : ptr_(target) {
    if (!target) return;
    const Tracked& tracked = *target;
    slot_ = tracked.lifeSlot_;
    generation_ = tracked.lifeGeneration_;
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)

  // The target, or nullptr once it has been freed (or was never set).
  T* Get() const { return LifeSlots::Generation(slot_) == generation_ ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferencing an empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
