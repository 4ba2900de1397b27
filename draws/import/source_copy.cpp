#include "draws/import/source_copy.h"

#include "platform/named_files.h"

namespace draws {

SourceCopy::~SourceCopy() {
  if (file_ != nullptr) std::fclose(file_);
}

bool SourceCopy::spill() {
  file_ = platform::openScratchStream();
  if (file_ == nullptr) return false;
  const bool written = std::fwrite(held_.data(), 1, held_.size(), file_) == held_.size();
  std::string().swap(held_);
  return written;
}

bool SourceCopy::keep(const char* bytes, size_t size) {
  if (file_ == nullptr && held_.size() + size <= kMostHeld) {
    held_.append(bytes, size);
    return true;
  }
  if (file_ == nullptr && !spill()) return false;
  return std::fwrite(bytes, 1, size, file_) == size;
}

std::FILE* SourceCopy::again() {
  if (file_ == nullptr && !spill()) return nullptr;
  if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) return nullptr;
  return file_;
}

bool keepCopy(void* context, const char* bytes, size_t size) {
  return static_cast<SourceCopy*>(context)->keep(bytes, size);
}

}  // namespace draws
