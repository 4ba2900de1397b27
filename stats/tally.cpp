#include "stats/tally.h"

#include "layouts/layouts.h"

namespace stats {

void tallyDigits(const DrawTable& table, int32_t drawCount, int32_t digitsPerDraw,
                 DigitTally& tally, recio::UnitDesignator report) {
  // One pass over the cells read counts every digit; a cell holding no digit 0
  // to 9 counts under none and stays out of the total.
  // The counts gather in a local table with one more place, where every other
  // cell goes, so that a cell costs a load, a compare, a select and an add.
  // When the draws use every column, their rows lie end to end and make one run.
  uint32_t counts[kDigitKinds + 1] = {};
  const auto countRun = [&counts](const int32_t* cell, const int32_t* end) {
    for (; cell != end; ++cell) {
      const uint32_t value = static_cast<uint32_t>(*cell);
      ++counts[value < uint32_t{kDigitKinds} ? value : uint32_t{kDigitKinds}];
    }
  };
  if (drawCount > 0 && digitsPerDraw > 0) {
    if (digitsPerDraw == kMaxDigitsPerDraw) {
      countRun(table.drawDigits[0], table.drawDigits[0] + drawCount * kMaxDigitsPerDraw);
    } else {
      for (int32_t i = 1; i <= drawCount; ++i) countRun(table.drawDigits[i - 1], table.drawDigits[i - 1] + digitsPerDraw);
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
