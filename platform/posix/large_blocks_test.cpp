#include "platform/large_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace platform {
namespace {

// A byte that differs from block to block and from place to place.
uint8_t patternAt(size_t at, uint8_t block) { return static_cast<uint8_t>(at * 31 + block); }

// Sizes around the edges of a large page: the block is rounded up to whole
// pages, mapped with room to spare and trimmed, and each of those steps could
// give back a byte that was asked for.
TEST(LargeBlocksTest, EveryByteAskedForIsKeptWhileAnotherBlockIsInUse) {
  const size_t sizes[] = {1, kLargeBlock - 1, kLargeBlock, kLargeBlock + 1, 3 * kLargeBlock + 5};
  for (const size_t size : sizes) {
    SCOPED_TRACE(size);
    uint8_t* const first = allocateLargeBlock(size);
    uint8_t* const second = allocateLargeBlock(size);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % kLargeBlock, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(second) % kLargeBlock, 0u);
    for (size_t at = 0; at < size; ++at) first[at] = patternAt(at, 1);
    for (size_t at = 0; at < size; ++at) second[at] = patternAt(at, 2);
    size_t wrong = 0;
    for (size_t at = 0; at < size; ++at) wrong += first[at] != patternAt(at, 1) ? 1 : 0;
    for (size_t at = 0; at < size; ++at) wrong += second[at] != patternAt(at, 2) ? 1 : 0;
    EXPECT_EQ(wrong, 0u);
    releaseLargeBlock(first, size);
    releaseLargeBlock(second, size);
  }
}

// The hint changes nothing a vector holds, whether its room spans large pages
// or lies within one.
TEST(LargeBlocksTest, AVectorsRoomAskedForInLargePagesHoldsWhatIsWritten) {
  for (const size_t count : {size_t{3}, 3 * kLargeBlock / sizeof(uint32_t) + 7}) {
    SCOPED_TRACE(count);
    std::vector<uint32_t> values;
    reserveInLargePages(values, count);
    EXPECT_GE(values.capacity(), count);
    for (size_t at = 0; at < count; ++at) values.push_back(static_cast<uint32_t>(at * 7));
    size_t wrong = 0;
    for (size_t at = 0; at < count; ++at) wrong += values[at] != at * 7 ? 1 : 0;
    EXPECT_EQ(wrong, 0u);
  }
}

}  // namespace
}  // namespace platform
