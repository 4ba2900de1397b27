// Blocks of memory of a few MiB that a command fills once and lets go whole.
// Where the system has large pages, such a block lies in them: a block of
// small pages costs a fault at the first store into each 4 KiB of it, and
// import, which keeps a million draw rows in such blocks, spent a quarter of
// its time in those faults.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The size of a large page, and so of the blocks worth asking for.
constexpr size_t kLargeBlock = size_t{2} << 20;

// A block of at least size bytes, not cleared; nullptr where there is no
// memory for it. Released by releaseLargeBlock with the same size.
uint8_t* allocateLargeBlock(size_t size);
void releaseLargeBlock(uint8_t* bytes, size_t size);

// Asks for large pages under the whole large pages that lie within memory
// allocated otherwise (a vector's room, reserved and not yet written), so that
// it faults in fewer, larger pages as it is filled. Only a hint: nothing
// changes where the system has none.
void preferLargePages(void* bytes, size_t size);

// Room for count elements in a vector, the whole large pages in it asked for.
template <class Vector>
void reserveInLargePages(Vector& vector, size_t count) {
  vector.reserve(count);
  preferLargePages(vector.data(), vector.capacity() * sizeof(*vector.data()));
}

// Lets a block go when it is dropped.
struct LargeBlockRelease {
  size_t size;
  void operator()(uint8_t* bytes) const { releaseLargeBlock(bytes, size); }
};

}  // namespace platform
