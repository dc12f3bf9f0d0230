#pragma once
// Counts the heap allocations of the program it is linked into: malloc,
// calloc, realloc and the aligned forms, from our code, the standard library
// and Box2D alike. Only on glibc without a sanitizer (which owns malloc
// there); elsewhere Counting() is false and the count stays 0.

#include <cstdint>

namespace driftwing::bench {

bool Counting();
// Allocations since the program started.
uint64_t Allocations();

}  // namespace driftwing::bench
