// Puts counts into ascending order and tells, for each position, where its count
// stood on entry.
#pragma once

#include <cstdint>

namespace digits {

// A stable insertion sort of counts[0 .. n - 1]. Afterwards order[r - 1] is the
// position on entry (1 to n) of the count now at position r, so equal counts keep
// their order of entry. With n below 1 neither array is touched.
void rankDigits(int32_t* counts, int32_t* order, int32_t n);

}  // namespace digits
