/*
 * Keeps the bytes in a string until they would pass the limit or are asked for again; from then on
 * the scratch stream holds them all.
 */
#include "draws/import/source_copy.h"

#include "platform/named_files.h"
#include "platform/tool_files.h"

namespace draws {

SourceCopy::~SourceCopy() {
  if (file_ != nullptr) platform::closeStream(file_);
}

bool SourceCopy::spill() {
  file_ = platform::openScratchStream();
  if (file_ == nullptr) return false;
  const bool written = platform::writeStream(file_, held_.data(), held_.size()) == 0;
  // Swapping with an empty string gives the memory back, where clear() may keep the capacity.
  std::string().swap(held_);
  return written;
}

bool SourceCopy::keep(const char* bytes, size_t size) {
  if (file_ == nullptr && held_.size() + size <= kMostHeld) {
    held_.append(bytes, size);
    return true;
  }
  // The held bytes go first, so the file keeps the source's order.
  if (file_ == nullptr && !spill()) return false;
  return platform::writeStream(file_, bytes, size) == 0;
}

std::FILE* SourceCopy::again() {
  if (file_ == nullptr && !spill()) return nullptr;
  if (!platform::rewindStream(file_)) return nullptr;
  return file_;
}

bool keepCopy(void* context, const char* bytes, size_t size) {
  return static_cast<SourceCopy*>(context)->keep(bytes, size);
}

}  // namespace draws
