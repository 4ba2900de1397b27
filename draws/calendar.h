// The calendar of the dates the tool reads and writes: a day of the years
// 1000 to 9999, held as YYYYMMDD (an integer that sorts as the dates do) and
// written YYYY-MM-DD, as a draws file carries it after a draw's numbers and
// as --from and --to take it.
#pragma once

#include <cstdint>

namespace draws {

constexpr int32_t kDateLength = 10;  // YYYY-MM-DD

constexpr int32_t kEarliestYear = 1000;
constexpr int32_t kLatestYear = 9999;

// Whether the calendar has the day (29 February only in a leap year). Asked
// of every date import reads, twice: inline.
inline bool isCalendarDay(int32_t year, int32_t month, int32_t day) {
  constexpr int32_t kDaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < kEarliestYear || year > kLatestYear || month < 1 || month > 12 || day < 1) return false;
  if (month == 2 && day == 29) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDaysIn[month - 1];
}

// The kDateLength bytes at text read as YYYY-MM-DD: YYYYMMDD, or 0 where they
// have another form. Whether the calendar has the day is not asked.
int32_t isoDigits(const uint8_t* text);

// YYYYMMDD as "YYYY-MM-DD" into at least kDateLength + 1 bytes, the last a NUL.
void formatDate(int32_t value, char* out);

}  // namespace draws
