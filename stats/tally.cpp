#include "stats/tally.h"

#include "layouts/layouts.h"

namespace stats {

void tallyDigits(const DrawTable& table, int32_t drawCount, int32_t digitsPerDraw,
                 DigitTally& tally, recio::UnitDesignator report) {
  tally.totalDigits = 0;
  for (int32_t d = 0; d < kDigitKinds; ++d) {
    // A cell holding no digit 0 to 9 counts under none and stays out of the total.
    // The count is kept in a local and added without a branch: the digits of a
    // draw are unpredictable, and a guessed branch per cell would cost the run more
    // than everything else it computes.
    int32_t count = 0;
    for (int32_t i = 1; i <= drawCount; ++i) {
      const int32_t* cells = table.drawDigits[i - 1];
      for (int32_t j = 1; j <= digitsPerDraw; ++j) count += cells[j - 1] == d ? 1 : 0;
    }
    tally.digitCounts[d] = count;
    tally.totalDigits += count;
    recio::beginWrite(report, layouts::DigitCountLayout, {d, count});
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
