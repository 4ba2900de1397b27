// What import takes at most, in one place: the draws file's own bounds (its
// format's), and the bounds on a source and a command line that keep memory
// flat.
#pragma once

#include <cstddef>
#include <cstdint>

#include "draws/draws_format.h"

namespace draws {

// No history has rows this long: a longer row (or field) is refused at once.
constexpr size_t kLongestRow = 64 * 1024;
// A row of kLongestRow holds at most this many fields: no position is further.
constexpr int32_t kFarthestColumn = 65536;
// More columns than any draw with its bonus numbers spreads over: a longer
// list is a slip (or an attack on the memory), not a history.
constexpr size_t kMostColumnsNamed = 100;

}  // namespace draws
