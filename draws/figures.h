// Figures as the reports write them: a point as the decimal sign for a
// spreadsheet whatever the locale, the locale's own sign for a person to read.
#pragma once

#include <string>

namespace draws {

// A value with the decimals given, a point as the decimal sign whatever the
// locale, and no minus on a value that rounds to zero.
std::string fixedPoint(double value, int decimals);
// The same with the locale's decimal sign, for a person to read.
std::string localFixed(double value, int decimals);

}  // namespace draws
