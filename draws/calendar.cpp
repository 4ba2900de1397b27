#include "draws/calendar.h"

namespace draws {

namespace {

constexpr int32_t kEarliestYear = 1000;
constexpr int32_t kLatestYear = 9999;

}  // namespace

bool isCalendarDay(int32_t year, int32_t month, int32_t day) {
  static const int32_t kDaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < kEarliestYear || year > kLatestYear || month < 1 || month > 12 || day < 1) return false;
  if (month == 2 && day == 29) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDaysIn[month - 1];
}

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

void formatDate(int32_t value, char* out) {
  const int32_t parts[3] = {value / 10000 % 10000, value / 100 % 100, value % 100};
  const int widths[3] = {4, 2, 2};
  for (int part = 0; part < 3; ++part) {
    int32_t rest = parts[part];
    for (int digit = widths[part] - 1; digit >= 0; --digit) {
      out[digit] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    out += widths[part];
    *out++ = part < 2 ? '-' : '\0';
  }
}

}  // namespace draws
