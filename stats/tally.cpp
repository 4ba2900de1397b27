#include "stats/tally.h"

#include <cstring>

#include "layouts/layouts.h"

namespace stats {

namespace {

// Sixteen cells at a time while each holds a value below 16, as every cell
// of a real table does (digits): four cells share a 32-bit lane, one a byte,
// and all sixteen bytes are compared with every digit at once (a byte of 10 to
// 15 equals none). The order of the cells does not matter to a count. A digit's
// sixteen byte counters are added into its count before any can overflow; a
// stretch with any other value is counted again one cell at a time.
using CellLanes = uint32_t __attribute__((vector_size(16)));
using ByteLanes = uint8_t __attribute__((vector_size(16)));

constexpr int32_t kCellsATurn = 16;
constexpr int32_t kTurnsBeforeOverflow = 255;

// The cell's digit, or kDigitKinds for a cell that holds none.
uint32_t digitPlace(int32_t cell) {
  const uint32_t value = static_cast<uint32_t>(cell);
  return value < uint32_t{kDigitKinds} ? value : uint32_t{kDigitKinds};
}

CellLanes loadCells(const int32_t* cells) {
  CellLanes lanes;
  std::memcpy(&lanes, cells, sizeof lanes);
  return lanes;
}

// Adds the digits of the cells from cell to end to counts (kDigitKinds + 1
// places: the last takes what cells counted one by one hold that is no digit,
// and is not read).
void countRun(const int32_t* cell, const int32_t* end, uint32_t* counts) {
  while (end - cell >= kCellsATurn) {
    const int32_t* const chunk = cell;
    ByteLanes counters[kDigitKinds] = {};
    CellLanes anyBits = {};
    for (int32_t turn = 0; turn < kTurnsBeforeOverflow && end - cell >= kCellsATurn; ++turn) {
      const CellLanes first = loadCells(cell);
      const CellLanes second = loadCells(cell + 4);
      const CellLanes third = loadCells(cell + 8);
      const CellLanes fourth = loadCells(cell + 12);
      anyBits |= first | second | third | fourth;
      const ByteLanes digits = reinterpret_cast<ByteLanes>(first | (second << 8) | (third << 16) | (fourth << 24));
      // A lane that equals is all ones: taking it away adds one.
      for (int32_t d = 0; d < kDigitKinds; ++d) {
        counters[d] -= reinterpret_cast<ByteLanes>(digits == static_cast<uint8_t>(d));
      }
      cell += kCellsATurn;
    }
    if (((anyBits[0] | anyBits[1] | anyBits[2] | anyBits[3]) & ~0xFu) != 0) [[unlikely]] {
      // A cell of 16 or more has spoilt its neighbours' bytes: the chunk is
      // counted again, one cell at a time.
      for (const int32_t* again = chunk; again != cell; ++again) ++counts[digitPlace(*again)];
      continue;
    }
    for (int32_t d = 0; d < kDigitKinds; ++d) {
      for (int32_t lane = 0; lane < kCellsATurn; ++lane) counts[d] += counters[d][lane];
    }
  }
  for (; cell != end; ++cell) ++counts[digitPlace(*cell)];
}

}  // namespace

void tallyDigits(const DrawTable& table, int32_t drawCount, int32_t digitsPerDraw,
                 DigitTally& tally, recio::UnitDesignator report) {
  // One pass over the cells read counts every digit; a cell holding no digit 0
  // to 9 counts under none and stays out of the total. When the draws use every
  // column, their rows lie end to end and make one run.
  uint32_t counts[kDigitKinds + 1] = {};
  if (drawCount > 0 && digitsPerDraw > 0) {
    if (digitsPerDraw == kMaxDigitsPerDraw) {
      countRun(table.drawDigits[0], table.drawDigits[0] + drawCount * kMaxDigitsPerDraw, counts);
    } else {
      for (int32_t i = 1; i <= drawCount; ++i) {
        countRun(table.drawDigits[i - 1], table.drawDigits[i - 1] + digitsPerDraw, counts);
      }
    }
  }
  for (int32_t d = 0; d < kDigitKinds; ++d) tally.digitCounts[d] = static_cast<int32_t>(counts[d]);
  tally.totalDigits = 0;
  for (int32_t d = 0; d < kDigitKinds; ++d) {
    tally.totalDigits += tally.digitCounts[d];
    recio::beginWrite(report, layouts::DigitCountLayout, {d, tally.digitCounts[d]});
    recio::endWrite();
  }
}

void computePercent(DigitTally& tally, int32_t r) {
  // Count times 100 and the total are exact in double; the one rounding to single
  // precision is the quotient's.
  tally.digitPercent[r - 1] = recio::checkedQuotient(
      double(tally.digitCounts[r - 1]) * kPercentScale, double(tally.totalDigits));
}

}  // namespace stats
