// An input of a fuzz target as the stream the draws tool reads a file through.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A stream over the bytes (not copied: they must outlive it). fmemopen wants a
// size of at least one, so an empty input is a one-byte stream read past first.
inline std::FILE* openBytes(const uint8_t* bytes, size_t size) {
  static const uint8_t kOneByte[1] = {0};
  std::FILE* file = size > 0 ? fmemopen(const_cast<uint8_t*>(bytes), size, "rb")
                             : fmemopen(const_cast<uint8_t*>(kOneByte), 1, "rb");
  if (file == nullptr) abort();
  if (size == 0) std::fgetc(file);
  return file;
}

}  // namespace fuzz
