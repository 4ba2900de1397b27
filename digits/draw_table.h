// The tables of the statistics: the draws read from the draws file, and the
// count of each digit with its share in per cent. Draws, digit columns and ranked
// positions are numbered from 1; position p of a table is its element [p - 1].
#pragma once

#include <cstdint>

#include "layouts/limits.h"

namespace digits {

using layouts::kMaxDigitsPerDraw;
using layouts::kMaxDraws;
using layouts::kMaxNumbersPerDraw;
constexpr int32_t kDigitKinds = 10;
constexpr float kPercentScale = 100.0f;

struct DrawTable {
  // Draw i's number is drawNumbers[i - 1]; its digit in column j is
  // drawDigits[i - 1][j - 1].
  int32_t drawNumbers[kMaxDraws];
  int32_t drawDigits[kMaxDraws][kMaxDigitsPerDraw];
};

struct DigitTally {
  // After the tally the count of digit d is digitCounts[d]; after ranking,
  // digitCounts[r - 1] is the r-th smallest count and digitPercent[r - 1] its share.
  int32_t digitCounts[kDigitKinds];
  int32_t totalDigits;
  float digitPercent[kDigitKinds];
};

}  // namespace digits
