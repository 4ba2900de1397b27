// The figures of the report with their decimals, for its three forms: a point
// as the decimal sign where a program reads them (the CSV, the page's
// drawing), the locale's where a person does.
#pragma once

#include <string>

namespace draws {

// A value with the decimals given, a point as the decimal sign whatever the
// locale, and no minus on a value that rounds to zero.
std::string fixedPoint(double value, int decimals);
// The same with the locale's decimal sign, for a person to read.
std::string localFixed(double value, int decimals);

}  // namespace draws
