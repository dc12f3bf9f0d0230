#include "engine/Ref.h"

#include <mutex>

namespace engine {
namespace {

// Tables the scenes gone gave back. Never freed, with their tables: a Ref
// in static storage may be read after any static store is gone.
struct Returned {
  std::mutex lock;
  std::vector<LifeSlots*> tables;
};

Returned& TheReturned() {
  static auto* returned = new Returned;
  return *returned;
}

}  // namespace

LifeSlots& LifeSlots::Lease() {
  Returned& returned = TheReturned();
  {
    std::lock_guard<std::mutex> hold(returned.lock);
    if (!returned.tables.empty()) {
      LifeSlots* table = returned.tables.back();
      returned.tables.pop_back();
      return *table;
    }
  }
  auto* table = new LifeSlots;
  table->Take();  // slot 0: no object's, so that no Identity is 0
  return *table;
}

void LifeSlots::Return(LifeSlots& table) {
  Returned& returned = TheReturned();
  std::lock_guard<std::mutex> hold(returned.lock);
  returned.tables.push_back(&table);
}

uint32_t LifeSlots::Take() {
  if (!free_.empty()) {
    const uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
  }
  if (used_ % kChunk == 0) {
    auto chunk = std::make_unique<std::atomic<uint32_t>[]>(kChunk);
    for (uint32_t k = 0; k < kChunk; ++k) chunk[k].store(0, std::memory_order_relaxed);
    chunks_.push_back(std::move(chunk));
  }
  return used_++;
}

}  // namespace engine
