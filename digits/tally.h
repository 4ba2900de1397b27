// Counting the digits of the draws read, and each ranked count's share in per cent.
#pragma once

#include <cstdint>

#include "recio/statements.h"
#include "digits/draw_table.h"

namespace digits {

// Counts each digit 0 to 9 over draws 1 to drawCount and columns 1 to
// digitsPerDraw, sums the counts into the total, then writes one
// DigitCountLayout line per digit to report, digit 0 first. Bounds below 1 count
// nothing; the caller keeps them within the table.
void tallyDigits(const DrawTable& table, int32_t drawCount, int32_t digitsPerDraw,
                 DigitTally& tally, recio::UnitDesignator report);

// Adds the digits of one draw's cells (digitsPerDraw of them) to counts[0..9];
// a cell holding no digit 0 to 9 counts under none. The tally's own rule, for
// whoever counts draws that are not in a table (the draws tool's stats).
void countDigits(const int32_t* cells, int32_t digitsPerDraw, int32_t* counts);

// digitPercent of ranked position r (1 to kDigitKinds), from the ranked count and
// the total: the single-precision number nearest to count * 100 / total. A zero
// total is 0 / 0 and ends the run with the floating-point report.
void computePercent(DigitTally& tally, int32_t r);

}  // namespace digits
