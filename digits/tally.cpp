#include "digits/tally.h"

#include "layouts/layouts.h"

namespace digits {

void tallyDigits(const DrawTable& table, int32_t drawCount, int32_t digitsPerDraw,
                 DigitTally& tally, recio::UnitDesignator report) {
  // One pass over the cells read counts every digit; a cell holding no digit 0
  // to 9 counts under none and stays out of the total.
  int32_t counts[kDigitKinds] = {};
  for (int32_t i = 1; i <= drawCount; ++i) countDigits(table.drawDigits[i - 1], digitsPerDraw, counts);
  tally.totalDigits = 0;
  for (int32_t d = 0; d < kDigitKinds; ++d) {
    tally.digitCounts[d] = counts[d];
    tally.totalDigits += counts[d];
    recio::beginWrite(report, layouts::DigitCountLayout, {d, counts[d]});
    recio::endWrite();
  }
}

void countDigits(const int32_t* cells, int32_t digitsPerDraw, int32_t* counts) {
  for (int32_t j = 1; j <= digitsPerDraw; ++j) {
    const int32_t cell = cells[j - 1];
    if (cell >= 0 && cell < kDigitKinds) ++counts[cell];
  }
}

void computePercent(DigitTally& tally, int32_t r) {
  // Count times 100 and the total are exact in double; the one rounding to single
  // precision is the quotient's.
  tally.digitPercent[r - 1] = recio::checkedQuotient(
      double(tally.digitCounts[r - 1]) * kPercentScale, double(tally.totalDigits));
}

}  // namespace digits
