/*
 * Hands out and takes back memory blocks through one free list per size class. Allocate rounds the
 * size up to its class, refills an empty list from a new chunk and pops a block; Release works out
 * the same class from the size and pushes the block back. Blocks carry no header, so a wrong size
 * at Release would put one on another class's list.
 */
#include "engine/BlockPool.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define DRIFTWING_POOL_POISONS 1
#endif

namespace engine {

namespace {

constexpr size_t kStep = 16;  // the blocks' alignment too
constexpr size_t kClasses = BlockPool::kLargest / kStep;
constexpr size_t kChunkBytes = 16 * 1024;

void Poison([[maybe_unused]] void* block, [[maybe_unused]] size_t size) {
#ifdef DRIFTWING_POOL_POISONS
  ASAN_POISON_MEMORY_REGION(block, size);
#endif
}

void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] size_t size) {
#ifdef DRIFTWING_POOL_POISONS
  ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

// Free blocks of one size, linked through their first bytes.
struct FreeList {
  void* head = nullptr;
  void* tail = nullptr;  // where the sanitized build appends
};

struct Pools {
  std::array<FreeList, kClasses> free{};
  std::vector<void*> chunks;  // kept reachable, never freed
};

// Never deleted, so blocks released while the program shuts down still find their lists.
Pools& ThePools() {
  static auto* pools = new Pools;
  return *pools;
}

void*& Link(void* block) { return *static_cast<void**>(block); }

void Push(FreeList& list, void* block, size_t size) {
#ifdef DRIFTWING_POOL_POISONS
  // Oldest first: a freed block waits behind every other free one.
  Link(block) = nullptr;
  if (list.tail) {
    // The tail is itself free and poisoned, so its link must be opened for the write and closed
    // again.
    Unpoison(list.tail, sizeof(void*));
    Link(list.tail) = block;
    Poison(list.tail, size);
  } else {
    list.head = block;
  }
  list.tail = block;
#else
  Link(block) = list.head;
  list.head = block;
#endif
  Poison(block, size);
}

void* Pop(FreeList& list, size_t size) {
  void* block = list.head;
  Unpoison(block, size);
  list.head = Link(block);
  // The last block has left; a stale tail would make the next Push link through memory now in use.
  if (!list.head) list.tail = nullptr;
  return block;
}

void Refill(Pools& pools, FreeList& list, size_t size) {
  char* chunk = static_cast<char*>(::operator new(kChunkBytes));
  pools.chunks.push_back(chunk);
  // A remainder too small for a block stays unused: 48-byte blocks fit 341 times in 16384 bytes,
  // leaving 16.
  for (size_t offset = 0; offset + size <= kChunkBytes; offset += size)
    Push(list, chunk + offset, size);
}

// Sizes 1 to 16 give class 0, 17 gives 1 and 1024 gives 63. Zero is caught first because size - 1
// would wrap around.
size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

}  // namespace

void* BlockPool::Allocate(size_t size) {
  if (size > kLargest) return ::operator new(size);
  Pools& pools = ThePools();
  const size_t k = ClassOf(size);
  const size_t blockSize = (k + 1) * kStep;
  FreeList& list = pools.free[k];
  if (!list.head) Refill(pools, list, blockSize);
  return Pop(list, blockSize);
}

void BlockPool::Release(void* block, size_t size) {
  if (!block) return;
  if (size > kLargest) return ::operator delete(block);
  const size_t k = ClassOf(size);
  Push(ThePools().free[k], block, (k + 1) * kStep);
}

}  // namespace engine
