#include "draws/figures.h"

#include <clocale>
#include <cstdio>
#include <cstring>

namespace draws {

std::string localFixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string fixed(text);
  // -0.00 says nothing that 0.00 does not.
  if (fixed[0] == '-' && fixed.find_first_of("123456789") == std::string::npos) fixed.erase(0, 1);
  return fixed;
}

std::string fixedPoint(double value, int decimals) {
  std::string fixed = localFixed(value, decimals);
  // The locale's decimal sign, whatever it is, becomes a point.
  const char* sign = std::localeconv()->decimal_point;
  const size_t signLength = std::strlen(sign);
  if (signLength > 0 && std::strcmp(sign, ".") != 0) {
    const size_t at = fixed.find(sign);
    if (at != std::string::npos) fixed.replace(at, signLength, ".");
  }
  return fixed;
}

}  // namespace draws
