/*
 * Hands out blocks by size class, each with a header in front that Release reads to find the way
 * back. Take pops a free list, refilling it from a new chunk when empty, and Give puts a block
 * back. The pool must outlive its blocks, since its destructor frees every chunk whether or not
 * blocks are still in use.
 */
#include "engine/BlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define DRIFTWING_POOL_POISONS 1
#endif

namespace engine {

namespace {

constexpr size_t kChunkBytes = 16 * 1024;
constexpr size_t kHeap = ~size_t{0};  // the size class of a block from the heap

// Before every block handed out: where it goes back to. One step long, so
// that the block after it keeps the step's alignment.
struct Header {
  BlockPool* pool;
  size_t sizeClass;
};
static_assert(sizeof(Header) <= BlockPool::kStep);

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

// The link shares the header's bytes, so a block holds one or the other: a link while free, a
// header while in use.
void*& Link(void* block) { return *static_cast<void**>(block); }

size_t BlockSize(size_t sizeClass) { return (sizeClass + 1) * BlockPool::kStep; }

void* Stamp(void* block, BlockPool* pool, size_t sizeClass) {
  *static_cast<Header*>(block) = {pool, sizeClass};
  return static_cast<char*>(block) + BlockPool::kStep;
}

}  // namespace

BlockPool::~BlockPool() {
  for (void* chunk : chunks_) {
    Unpoison(chunk, kChunkBytes);
    ::operator delete(chunk);
  }
}

void* BlockPool::Allocate(BlockPool* pool, size_t size) {
  const size_t whole = size + kStep;
  if (!pool || whole > kLargest) return Stamp(::operator new(whole), nullptr, kHeap);
  // For 24 bytes, whole is 40 and the class (40 - 1) / 16 = 2, whose blocks are 48 bytes; an exact
  // 48 also gives class 2.
  const size_t sizeClass = (whole - 1) / kStep;
  return Stamp(pool->Take(sizeClass), pool, sizeClass);
}

void BlockPool::Release(void* block, size_t /*size*/) {
  if (!block) return;
  void* start = static_cast<char*>(block) - kStep;
  // Copied out, because Give overwrites the header with its link.
  const Header header = *static_cast<Header*>(start);
  if (!header.pool) return ::operator delete(start);
  header.pool->Give(start, header.sizeClass);
}

void BlockPool::Refill(size_t sizeClass) {
  char* chunk = static_cast<char*>(::operator new(kChunkBytes));
  chunks_.push_back(chunk);
  const size_t blockSize = BlockSize(sizeClass);
  // With 48-byte blocks a chunk yields 341, and the last 16 bytes stay unused.
  for (size_t offset = 0; offset + blockSize <= kChunkBytes; offset += blockSize)
    Give(chunk + offset, sizeClass);
}

void BlockPool::Give(void* block, size_t sizeClass) {
  FreeList& list = free_[sizeClass];
  const size_t size = BlockSize(sizeClass);
#ifdef DRIFTWING_POOL_POISONS
  // Oldest first: a freed block waits behind every other free one.
  Link(block) = nullptr;
  if (list.tail) {
    // The tail is itself poisoned, so it is opened just long enough to write its link.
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

void* BlockPool::Take(size_t sizeClass) {
  FreeList& list = free_[sizeClass];
  const size_t size = BlockSize(sizeClass);
  if (!list.head) Refill(sizeClass);
  void* block = list.head;
  Unpoison(block, size);
  list.head = Link(block);
  // Otherwise the next Give would append to a block already handed out.
  if (!list.head) list.tail = nullptr;
  return block;
}

}  // namespace engine
