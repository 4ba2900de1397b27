// The small game that the unit and the end-to-end tests of stats both count,
// so that their expected figures are of the same draws.
#pragma once

#include <string>

namespace draws::testing {

// A 2-of-5 game: four draws, newest first, the last two without dates.
inline const std::string kSmallGame =
    " 2  5\r\n"
    "   4  0105  2024-03-08\r\n"
    "   3  0205 2024-03-01\r\n"
    "   2  0102\r\n"
    "   1  0304x\r\n";

}  // namespace draws::testing
