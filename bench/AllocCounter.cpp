/*
 * Keeps one process-wide tally of allocation requests by replacing the C allocator's entry points
 * with wrappers that add one and forward to glibc. Freeing leaves the tally alone, so a caller
 * reads it before and after some work and subtracts.
 */
#include "bench/AllocCounter.h"

#include <atomic>
#include <cstddef>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define DRIFTWING_COUNT_ALLOCATIONS 1
#endif

namespace {
// Constant-initialised, so it is ready even for allocations made by static constructors.
std::atomic<uint64_t> allocations{0};
}

namespace driftwing::bench {

#ifdef DRIFTWING_COUNT_ALLOCATIONS
bool Counting() { return true; }
#else
bool Counting() { return false; }
#endif
// Relaxed order is enough: the number stands alone and publishes no other data.
uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }

}  // namespace driftwing::bench

#ifdef DRIFTWING_COUNT_ALLOCATIONS
// The program's own definitions take the place of glibc's for every library
// it loads; each counts and hands over to glibc's allocator.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);

void* malloc(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // Calling malloc here instead would recurse without end.
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) {
  // Every call counts as one, even a resize in place or a request that fails.
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(pointer, size);
}
void* memalign(size_t alignment, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
// Counted once, inside memalign.
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size) {
  void* p = memalign(alignment, size);
  // The error is the return value, and *out stays untouched.
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void free(void* pointer) { __libc_free(pointer); }
}
#endif
