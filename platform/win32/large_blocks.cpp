#include "platform/large_blocks.h"

#include <new>

namespace platform {

// Large pages on Windows need a privilege that a user's account lacks: the
// blocks are ordinary memory.
uint8_t* allocateLargeBlock(size_t size) { return new (std::nothrow) uint8_t[size]; }

void preferLargePages(void* /*bytes*/, size_t /*size*/) {}

void releaseLargeBlock(uint8_t* bytes, size_t /*size*/) { delete[] bytes; }

}  // namespace platform
