#include "draws/import/dates.h"

#include <string>

#include "draws/calendar.h"
#include "draws/import/columns.h"

namespace draws {

namespace {

constexpr size_t kMostTokens = 8;

struct Token {
  std::string_view text;
  bool number;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}
bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '-' || c == '/' || c == '.' || c == ','; }

int32_t numberOf(std::string_view digits) {
  int32_t value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// The month a name stands for, from 1; 0 for none. A name is known by its
// first three letters, and may be any of its forms from there ("Dec",
// "December", "дек", "декабря").
int32_t monthOfName(std::string_view word) {
  static const char* const kEnglish[] = {"january", "february", "march",     "april",   "may",      "june",
                                         "july",    "august",   "september", "october", "november", "december"};
  static const char* const kRussian[] = {"янв", "фев", "мар", "апр", "ма", "июн",
                                         "июл", "авг", "сен", "окт", "ноя", "дек"};
  // Ukrainian names differ from the Russian from their first letters on
  // (січень, січня, січ.): their stems alone tell them.
  static const char* const kUkrainian[] = {"січ", "лют", "бер", "квіт", "трав", "черв",
                                           "лип", "серп", "вер", "жовт", "лист", "груд"};
  const std::string folded = foldCase(word);
  for (int32_t month = 0; month < 12; ++month) {
    const std::string_view name = kEnglish[month];
    if (folded.size() >= 3 && folded.size() <= name.size() && name.substr(0, folded.size()) == folded) {
      return month + 1;
    }
    if (folded == "sept" && month == 8) return 9;
    const std::string_view stem = kRussian[month];
    // Russian forms are words of their own (декабрь, декабря): the stem and at
    // most a few letters more; "май" and "мая" have two letters of stem.
    if (folded.size() >= stem.size() + (month == 4 ? 2 : 0) && folded.substr(0, stem.size()) == stem &&
        folded.size() <= stem.size() + 10) {
      if (month == 4 && folded != "май" && folded != "мая") continue;
      return month + 1;
    }
    const std::string_view ukrainian = kUkrainian[month];
    if (folded.size() >= ukrainian.size() && folded.size() <= ukrainian.size() + 10 &&
        folded.substr(0, ukrainian.size()) == ukrainian) {
      return month + 1;
    }
  }
  return 0;
}

// The word for "year" after a date's year, in full or cut short: 2023 г.,
// 2023 года, 2023 р., 2023 року.
bool isYearWord(std::string_view word) {
  const std::string folded = foldCase(word);
  return folded == "г" || folded == "год" || folded == "года" || folded == "р" || folded == "рік" ||
         folded == "року" || folded == "year";
}

// Whether the text is digits and that separator alone.
bool onlyDigitsAnd(std::string_view text, char separator) {
  for (const char c : text) {
    if (!isDigit(c) && c != separator) return false;
  }
  return true;
}

// A year of two digits as the common rule reads it: 69 to 99 are 1969 to
// 1999, 00 to 68 are 2000 to 2068.
int32_t fullYear(int32_t twoDigits) { return twoDigits >= 69 ? 1900 + twoDigits : 2000 + twoDigits; }

bool isWeekday(std::string_view word) {
  static const char* const kDays[] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
  const std::string folded = foldCase(word);
  for (const char* day : kDays) {
    const std::string_view name = day;
    if (folded.size() >= 3 && folded.size() <= name.size() && name.substr(0, folded.size()) == folded) return true;
  }
  return false;
}

// The date part of a field: a time ("20:00", "T20:00:00", "10:59 PM") after it is cut off.
std::string_view withoutTime(std::string_view field) {
  const size_t colon = field.find(':');
  if (colon == std::string_view::npos) return field;
  size_t at = colon;
  while (at > 0 && isDigit(field[at - 1])) --at;
  if (at > 0 && (field[at - 1] == 'T' || field[at - 1] == ' ' || field[at - 1] == '\t')) --at;
  return field.substr(0, at);
}


// A date of three numbers: the year first, or last (of four digits, or of
// two between slashes or dots).
bool readNumericDate(const Token* part, const int32_t* numbers, std::string_view field, bool dotted,
                     DateReading& date) {
  if (part[0].text.size() == 4 && part[1].text.size() <= 2 && part[2].text.size() <= 2) {
    date = {numbers[0], numbers[1], numbers[2], false, false};
    return isCalendarDay(date.year, date.first, date.second);
  }
  // Two digits of a year only between slashes or dots, the one or the other:
  // "5, 12, 19" and "05-12-19" are numbers.
  const bool twoDigitYear = part[2].text.size() == 2 && onlyDigitsAnd(field, dotted ? '.' : '/');
  if ((part[2].text.size() == 4 || twoDigitYear) && part[0].text.size() <= 2 && part[1].text.size() <= 2) {
    const int32_t year = twoDigitYear ? fullYear(numbers[2]) : numbers[2];
    // 19.12.2026: nobody writes the month first between dots.
    date = {year, numbers[0], numbers[1], !dotted, twoDigitYear};
    if (dotted) {
      date = {year, numbers[1], numbers[0], false, twoDigitYear};
      return isCalendarDay(date.year, date.first, date.second);
    }
    return canBeDayFirst(date) || canBeMonthFirst(date);
  }
  return false;
}

}  // namespace

bool readDate(std::string_view field, DateReading& date) {
  // Most dates of a long history are written 2026-12-19: read at once.
  if (isIsoDate(field)) return readIsoDate(field, date);
  // Most fields are numbers: no date is digits alone.
  bool onlyDigits = true;
  for (const char c : field) onlyDigits = onlyDigits && (isDigit(c) || c == ' ');
  if (onlyDigits) return false;
  field = trimBlanks(withoutTime(trimBlanks(field)));
  Token tokens[kMostTokens];
  size_t count = 0;
  bool dotted = false;
  for (size_t at = 0; at < field.size();) {
    const char c = field[at];
    if (isSeparator(c)) {
      dotted = dotted || c == '.';
      ++at;
      continue;
    }
    const bool number = isDigit(c);
    if (!number && !isLetter(c)) return false;
    size_t end = at;
    while (end < field.size() && (number ? isDigit(field[end]) : isLetter(field[end]))) ++end;
    if (count == kMostTokens) return false;
    tokens[count++] = {field.substr(at, end - at), number};
    at = end;
  }
  // A weekday before the date ("Sat, 19 Dec 2026") tells nothing more.
  size_t from = 0;
  if (count > 0 && !tokens[0].number && isWeekday(tokens[0].text)) from = 1;
  if (count - from == 4 && !tokens[count - 1].number && tokens[count - 2].number &&
      tokens[count - 2].text.size() == 4 && isYearWord(tokens[count - 1].text)) {
    --count;
  }
  if (count - from != 3) return false;
  const Token* const part = tokens + from;
  int32_t numbers[3];
  size_t numberCount = 0;
  int32_t month = 0;
  size_t yearAt = 3;
  for (size_t at = 0; at < 3; ++at) {
    if (part[at].number) {
      if (part[at].text.size() > 4) return false;
      if (part[at].text.size() == 4) yearAt = numberCount;
      numbers[numberCount++] = numberOf(part[at].text);
    } else {
      if (month != 0) return false;
      month = monthOfName(part[at].text);
      if (month == 0) return false;
    }
  }
  if (month != 0) {
    // A name gives the month; the year is the number of four digits.
    if (numberCount != 2 || yearAt == 3) return false;
    const int32_t day = numbers[1 - yearAt];
    if (part[0].number && part[0].text.size() == 4 && !part[2].number) return false;
    date = {numbers[yearAt], month, day, false, false};
    return isCalendarDay(date.year, month, day);
  }
  return readNumericDate(part, numbers, field, dotted, date);
}

bool canBeDayFirst(const DateReading& date) {
  return date.orderOpen ? isCalendarDay(date.year, date.second, date.first) : true;
}

bool canBeMonthFirst(const DateReading& date) {
  return date.orderOpen ? isCalendarDay(date.year, date.first, date.second) : true;
}

int32_t dateValue(const DateReading& date, DateOrder order) {
  int32_t month = date.first;
  int32_t day = date.second;
  if (date.orderOpen) {
    if (order == DateOrder::unknown) return 0;
    if (order == DateOrder::dayFirst) {
      month = date.second;
      day = date.first;
    }
  }
  if (!isCalendarDay(date.year, month, day)) return 0;
  return date.year * 10000 + month * 100 + day;
}


}  // namespace draws
