// The dates of a published history, in the forms lotteries write them:
// 2026-12-19, 19.12.2026, 19/12/2026 or 12/19/2026 (or 12/19/26), 19-Dec-2026,
// month names in English, Russian and Ukrainian, with or without the word for
// the year after it (2026 г., 2026 р.) and a time after the date.
#pragma once

#include <cstdint>
#include <string_view>

#include "draws/calendar.h"

namespace draws {

enum class DateOrder : uint8_t { unknown, dayFirst, monthFirst };

struct DateReading {
  int32_t year;
  // With the month given (by name, or the year first): month and day. In the
  // numeric forms with the year last, the two numbers before it, the order of
  // which the values of the whole column decide.
  int32_t first;
  int32_t second;
  bool orderOpen;  // first and second are day and month in an order not yet known
  bool twoDigitYear;  // the year was written with two digits (12/15/23)
};

// Whether the text is written as 2026-12-19 is, whether or not it is a day of the calendar.
inline bool isIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (const size_t at : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[at] < '0' || text[at] > '9') return false;
  }
  return true;
}

// A date written 2026-12-19, read at once, as most dates of a long history
// are written: false where the text has another form or the calendar lacks
// the day. What readDate gives such a text.
inline bool readIsoDate(std::string_view text, DateReading& date) {
  if (!isIsoDate(text)) return false;
  const auto digit = [text](size_t at) { return static_cast<int32_t>(text[at] - '0'); };
  date = {digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3), digit(5) * 10 + digit(6),
          digit(8) * 10 + digit(9), false, false};
  return isCalendarDay(date.year, date.first, date.second);
}

// Whether the field holds a date in one of the forms; a field with a time
// after the date is a date.
bool readDate(std::string_view field, DateReading& date);

// What a reading allows: whether it can be day first, month first.
bool canBeDayFirst(const DateReading& date);
bool canBeMonthFirst(const DateReading& date);

// The date as YYYYMMDD (an integer that sorts as the dates do), or 0 where the
// reading is no date in that order.
int32_t dateValue(const DateReading& date, DateOrder order);

// YYYYMMDD written as "YYYY-MM-DD": formatDate of draws/calendar.h.

}  // namespace draws
