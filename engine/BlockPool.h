#pragma once
// Where scene objects and components live: blocks of a few sizes (in steps
// of 16 bytes, up to kLargest), carved from chunks and kept on a free list
// per size once freed, so a fight that makes and frees projectiles and hit
// effects all the time reuses the same memory instead of asking the heap.
// Chunks are never given back: the pool holds the most ever alive at once.
// Larger blocks go to the heap. One thread, as the scene.
//
// Under the address sanitizer a free block is poisoned until it is handed
// out again, and free blocks are reused oldest first, so a use after free
// is caught as it would be without the pool.

#include <cstddef>

namespace engine {

class BlockPool {
 public:
  static constexpr size_t kLargest = 1024;  // bytes; beyond it, the heap

  static void* Allocate(size_t size);
  // `size` as given to Allocate.
  static void Release(void* block, size_t size);
};

}  // namespace engine
