#pragma once
// Where a scene's objects and components live: blocks of a few sizes (in
// steps of 16 bytes, up to kLargest), carved from chunks and kept on a free
// list per size once freed, so a fight that makes and frees projectiles and
// hit effects all the time reuses the same memory instead of asking the
// heap. Chunks are given back with the pool (the scene's end): until then
// the pool holds the most ever alive at once. Each scene has its own; one
// thread, as the scene.
//
// Every block starts with a header naming its pool (none: the heap), so a
// delete gives it back where it came from. Larger blocks, and blocks asked
// for without a pool (a component made on its own), go to the heap.
//
// Under the address sanitizer a free block is poisoned until it is handed
// out again, and free blocks are reused oldest first, so a use after free
// is caught as it would be without the pool.

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class BlockPool {
 public:
  static constexpr size_t kLargest = 1024;  // bytes with the header; beyond it, the heap
  static constexpr size_t kStep = 16;       // the blocks' alignment too

  BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;
  ~BlockPool();

  // `size` bytes from `pool`, or from the heap when `pool` is nullptr.
  static void* Allocate(BlockPool* pool, size_t size);
  // Gives a block from Allocate back to where it came from.
  static void Release(void* block, size_t size);

 private:
  // Free blocks of one size, linked through their first bytes.
  struct FreeList {
    void* head = nullptr;
    void* tail = nullptr;  // where the sanitized build appends
  };
  static constexpr size_t kClasses = kLargest / kStep;

  void* Take(size_t sizeClass);
  void Give(void* block, size_t sizeClass);
  void Refill(size_t sizeClass);

  std::array<FreeList, kClasses> free_{};
  std::vector<void*> chunks_;
};

}  // namespace engine
