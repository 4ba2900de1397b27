#include "draws/calendar.h"

#include <cstring>

#include "draws/two_digits.h"

namespace draws {

int32_t isoDigits(const uint8_t* text) {
  int32_t value = 0;
  for (int32_t at = 0; at < kDateLength; ++at) {
    const bool dash = at == 4 || at == 7;
    const bool digit = text[at] >= '0' && text[at] <= '9';
    if (dash ? text[at] != '-' : !digit) return 0;
    if (!dash) value = value * 10 + (text[at] - '0');
  }
  return value;
}

// Written from a table of two digits a part: import writes a date on every
// line of a dated history. The loop over the parts' widths that came first
// took some 210 instructions a date; two digits at a time by division, some
// 100.
void formatDate(int32_t value, char* out) {
  const int32_t year = value / 10000 % 10000;
  const int32_t monthAndDay = value % 10000;
  std::memcpy(out, kTwoDigits + 2 * (year / 100), 2);
  std::memcpy(out + 2, kTwoDigits + 2 * (year % 100), 2);
  out[4] = '-';
  std::memcpy(out + 5, kTwoDigits + 2 * (monthAndDay / 100), 2);
  out[7] = '-';
  std::memcpy(out + 8, kTwoDigits + 2 * (monthAndDay % 100), 2);
  out[10] = '\0';
}

}  // namespace draws
