#pragma once
// Safe references: a Ref<T> reads empty once its target has been freed, so
// game code can keep links to objects that may be destroyed (a pilot's ship,
// a projectile, an enemy of the last level) without dangling pointers.
//
// Every tracked object holds a life slot of its scene's table: a generation
// cell. Freeing the object bumps its cell and hands the slot to the next
// object made, so a Ref (pointer, cell, generation) to the old one reads
// empty even when the new one lives at the same address. A table only
// grows, to the most tracked objects ever alive at once in its scene:
// making and freeing objects costs no allocation once it has.
//
// Refs may outlive their scene (a singleton's static link, a test's):
// tables are never freed. A scene gone gives its table back to the process
// for the next scene, and generations only ever grow, so an old Ref still
// reads empty; cells never move, so reading one never touches freed memory,
// whichever thread reads.

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/BlockPool.h"

namespace engine {

// The cell of every Ref that names no tracked object: its generation stays 0.
inline const std::atomic<uint32_t> kNoLife{0};

class LifeSlots {
 public:
  // A table for a new scene: one a scene gave back, or a new one. Any thread.
  static LifeSlots& Lease();
  // Gives the table back once every object of its scene is freed.
  static void Return(LifeSlots& table);

  uint32_t Take();
  void Free(uint32_t slot) {
    std::atomic<uint32_t>& cell = Cell(slot);
    cell.store(cell.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    free_.push_back(slot);
  }
  std::atomic<uint32_t>& Cell(uint32_t slot) const { return chunks_[slot / kChunk][slot % kChunk]; }

 private:
  LifeSlots() = default;
  static constexpr uint32_t kChunk = 4096;  // cells a chunk
  std::vector<std::unique_ptr<std::atomic<uint32_t>[]>> chunks_;
  uint32_t used_ = 0;  // slots handed out at least once
  std::vector<uint32_t> free_;
};

// Base of everything a Ref can point at. Made with `new (pool)` by the
// scene, they live in its block pool (see BlockPool.h); made with a plain
// `new` (a component on its own, in a test), on the heap.
class Tracked {
 public:
  Tracked() = default;
  // Tracked from birth in `table` (scene objects).
  explicit Tracked(LifeSlots& table) { Track(table); }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  static void* operator new(size_t size) { return BlockPool::Allocate(nullptr, size); }
  static void* operator new(size_t size, BlockPool& pool) {
    return BlockPool::Allocate(&pool, size);
  }
  static void operator delete(void* block, size_t size) { BlockPool::Release(block, size); }
  static void operator delete(void* block, BlockPool& /*pool*/) { BlockPool::Release(block, 0); }

  // Names this object among every object its scene made, alive or freed: a
  // plain value for tables outside the scene (a back-end's pictures of texts).
  uint64_t Identity() const { return uint64_t{lifeSlot_} << 32 | lifeGeneration_; }

 protected:
  ~Tracked() {
    if (table_) table_->Free(lifeSlot_);
  }
  // Gives an untracked object its slot (a component joining its object):
  // from then on, Refs to it read empty once it is freed. Refs made before
  // read it as a plain pointer would.
  void Track(LifeSlots& table) {
    assert(!table_);
    table_ = &table;
    lifeSlot_ = table.Take();
    lifeGeneration_ = table.Cell(lifeSlot_).load(std::memory_order_relaxed);
  }

 private:
  template <class T>
  friend class Ref;
  friend class SceneObject;     // tracks its components as they join
  LifeSlots* table_ = nullptr;  // nullptr: untracked, Refs read it as long as asked
  uint32_t lifeSlot_ = 0;
  uint32_t lifeGeneration_ = 0;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target)  // NOLINT(google-explicit-constructor): a Ref is made from a pointer freely
      : ptr_(target) {
    if (!target) return;
    const Tracked& tracked = *target;
    if (!tracked.table_) return;
    cell_ = &tracked.table_->Cell(tracked.lifeSlot_);
    generation_ = tracked.lifeGeneration_;
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)

  // The target, or nullptr once it has been freed (or was never set).
  T* Get() const { return cell_->load(std::memory_order_relaxed) == generation_ ? ptr_ : nullptr; }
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
  const std::atomic<uint32_t>* cell_ = &kNoLife;
  uint32_t generation_ = 0;
};

}  // namespace engine
