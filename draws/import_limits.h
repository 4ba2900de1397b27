// What import takes at most, in one place: the draws file's own bounds, and
// the bounds on a source and a command line that keep memory flat.
#pragma once

#include <cstddef>
#include <cstdint>

#include "layouts/limits.h"

namespace draws {

// What a draws file holds: as many numbers to a line as its digit columns
// fill, each of two digits at most.
constexpr int32_t kMostNumbersPerDraw = layouts::kMaxNumbersPerDraw;
constexpr int32_t kLargestPoolImported = layouts::kLargestPoolSize;
// The columns of the draw number: a longer one keeps its last digits (four).
constexpr uint64_t wrapOf(int32_t digits) { return digits == 0 ? 1 : 10 * wrapOf(digits - 1); }
constexpr uint64_t kDrawNumberWrap = wrapOf(layouts::kDrawNumberWidth);
// No history has rows this long: a longer row (or field) is refused at once.
constexpr size_t kLongestRow = 64 * 1024;
// A row of kLongestRow holds at most this many fields: no position is further.
constexpr int32_t kFarthestColumn = 65536;
// More columns than any draw with its bonus numbers spreads over: a longer
// list is a slip (or an attack on the memory), not a history.
constexpr size_t kMostColumnsNamed = 100;

}  // namespace draws
