// The limits of a run, in one place for lottery-digits, lottery-draws and the
// fuzz targets: the draws file's line is laid out from the shape below (the
// draws layouts are built from it), and what a run can take follows from it.
#pragma once

#include <cstdint>

namespace layouts {

// The draws file's header line: numbers per draw, then the pool size.
constexpr int32_t kNumbersPerDrawWidth = 2;
constexpr int32_t kPoolSizeWidth = 3;

// A draw line: the draw's number, columns nobody reads, then one column per
// digit, each drawn number in two digit columns.
constexpr int32_t kDrawNumberWidth = 4;
constexpr int32_t kColumnsAfterDrawNumber = 2;
constexpr int32_t kDigitColumns = 40;
constexpr int32_t kDigitsPerNumber = 2;

// The most columns of a draw line that a run reads.
constexpr int32_t kDrawLineColumns = kDrawNumberWidth + kColumnsAfterDrawNumber + kDigitColumns;

// What a run takes: the draws its table holds (the most a user may type), the
// digits of a draw the layout has columns for, as many numbers as fill them,
// and a pool of numbers that have two digits at most.
constexpr int32_t kMaxDraws = 365;
constexpr int32_t kMaxDigitsPerDraw = kDigitColumns;
constexpr int32_t kMaxNumbersPerDraw = kDigitColumns / kDigitsPerNumber;
constexpr int32_t largestNumberOfDigits(int32_t digits) { return digits == 0 ? 0 : 10 * largestNumberOfDigits(digits - 1) + 9; }
constexpr int32_t kLargestPoolSize = largestNumberOfDigits(kDigitsPerNumber);

}  // namespace layouts
