#include "stats/tally.h"

#include "layouts/layouts.h"

namespace stats {

void tallyDigits(const DrawTable& table, int32_t drawCount, int32_t digitsPerDraw,
                 DigitTally& tally, recio::UnitDesignator report) {
  tally.totalDigits = 0;
  for (int32_t d = 0; d < kDigitKinds; ++d) {
    int32_t& count = tally.digitCounts[d];
    count = 0;
    // A cell holding no digit 0 to 9 counts under none and stays out of the total.
    for (int32_t i = 1; i <= drawCount; ++i) {
      for (int32_t j = 1; j <= digitsPerDraw; ++j) {
        if (table.drawDigits[i - 1][j - 1] == d) ++count;
      }
    }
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
