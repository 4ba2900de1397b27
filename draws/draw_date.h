// The date a draw line carries after its numbers, as stats and ticket read it:
// YYYY-MM-DD past at least one blank, with nothing but a blank or the line's
// end right after it.
#pragma once

#include <cstdint>

#include "draws/check.h"

namespace draws {

constexpr int32_t kDateLength = 10;

// The date's first byte in the line, or nullptr where the line has none.
const uint8_t* dateAfterNumbers(const DrawRead& draw);

}  // namespace draws
