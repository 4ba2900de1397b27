// A lottery as its draws file gives it: each draw takes K different numbers
// from 1 to the pool.
#pragma once

#include <cstdint>

namespace draws {

struct Lottery {
  int32_t numbersPerDraw;  // K
  int32_t poolSize;        // the numbers are 1 to poolSize
};

}  // namespace draws
