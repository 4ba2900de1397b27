// The copy of a source that can be read once only (standard input, a pipe),
// kept so that it can be read again: in memory while it is short, and in a
// scratch file of the system's once it is long or must be read again, so
// that a short source read once needs no file at all.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace draws {

class SourceCopy {
 public:
  SourceCopy() = default;
  SourceCopy(const SourceCopy&) = delete;
  SourceCopy& operator=(const SourceCopy&) = delete;
  ~SourceCopy();

  // The next bytes read; false (errno saying why) where they cannot be kept.
  bool keep(const char* bytes, size_t size);
  // The copy from its start, to read again; nullptr (errno saying why) where
  // it cannot be made.
  std::FILE* again();
  // Whether a file was made for it.
  bool inFile() const { return file_ != nullptr; }

 private:
  bool spill();

  // More than this is kept in the file rather than in memory.
  static constexpr size_t kMostHeld = 1 << 20;
  std::string held_;
  std::FILE* file_ = nullptr;
};

// keep() as a SourceOptions' copy handler: context is the SourceCopy.
bool keepCopy(void* context, const char* bytes, size_t size);

}  // namespace draws
