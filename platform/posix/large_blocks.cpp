#include "platform/large_blocks.h"

#include <sys/mman.h>

namespace platform {

namespace {

// Whole large pages, so that the last one is not shared with other memory.
size_t roundedUp(size_t size) { return (size + kLargeBlock - 1) / kLargeBlock * kLargeBlock; }

}  // namespace

uint8_t* allocateLargeBlock(size_t size) {
  const size_t length = roundedUp(size);
  // Mapped with a large page's room to spare, so that a start on a large
  // page's border lies inside it; the ends around it are given back.
  void* const mapped = mmap(nullptr, length + kLargeBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  auto* const start = static_cast<uint8_t*>(mapped);
  const auto address = reinterpret_cast<uintptr_t>(start);
  const size_t before = (kLargeBlock - address % kLargeBlock) % kLargeBlock;
  if (before > 0) munmap(start, before);
  munmap(start + before + length, kLargeBlock - before);
  uint8_t* const block = start + before;
  // Only a hint: where the system keeps large pages for those who ask, this
  // asks (Linux alone names the request); where it has none, the block is
  // small pages as any other memory.
#ifdef MADV_HUGEPAGE
  madvise(block, length, MADV_HUGEPAGE);
#endif
  return block;
}

void preferLargePages(void* bytes, size_t size) {
  const auto address = reinterpret_cast<uintptr_t>(bytes);
  const uintptr_t start = (address + kLargeBlock - 1) / kLargeBlock * kLargeBlock;
  const uintptr_t end = (address + size) / kLargeBlock * kLargeBlock;
#ifdef MADV_HUGEPAGE
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
  static_cast<void>(start);
  static_cast<void>(end);
#endif
}

void releaseLargeBlock(uint8_t* bytes, size_t size) {
  if (bytes != nullptr) munmap(bytes, roundedUp(size));
}

}  // namespace platform
