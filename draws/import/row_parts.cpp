#include "draws/import/row_parts.h"

#include "draws/import/columns.h"
#include "draws/import/dates.h"

namespace draws {

namespace {

constexpr std::string_view kNumberSign = "\xE2\x84\x96";  // №
// The most fields a date with blanks takes: a weekday, the day, the month,
// the year and the word for the year.
constexpr size_t kMostDateParts = 5;
// The most fields before the colon of a results page's line parted by blanks.
constexpr size_t kMostTitleParts = 8;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool startsAsWord(std::string_view field) {
  if (field.empty()) return false;
  const auto first = static_cast<unsigned char>(field.front());
  return (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first >= 0x80;
}

}  // namespace

void RowParts::add(std::string_view field) {
  at_.emplace_back(text_.size(), field.size());
  text_.append(field);
}

Fields RowParts::made() {
  views_.clear();
  for (const auto& [start, size] : at_) views_.emplace_back(text_.data() + start, size);
  return views_;
}

// "Тираж № 1621 от 30.12.2023: 2, 45": the draw number after the sign, the
// date before the colon (after a word: от, від, of), and what follows.
bool RowParts::splitResultLine(Fields fields, char separator) {
  size_t titleParts = 1;
  std::string joined(fields.front());
  if (separator == ' ') {
    while (joined.find(':') == std::string::npos && titleParts < fields.size() && titleParts < kMostTitleParts) {
      joined += ' ';
      joined += fields[titleParts++];
    }
  }
  const size_t sign = joined.find(kNumberSign);
  const size_t colon = joined.find(':');
  if (sign == std::string::npos || colon == std::string::npos || colon < sign) return false;
  std::string_view rest = trimBlanks(std::string_view(joined).substr(sign + kNumberSign.size()));
  size_t digits = 0;
  while (digits < rest.size() && isDigit(rest[digits])) ++digits;
  if (digits == 0) return false;
  const std::string_view number = rest.substr(0, digits);
  std::string_view dated = trimBlanks(std::string_view(joined).substr(0, colon).substr(
      static_cast<size_t>(number.data() + digits - joined.data())));
  // The word before the date, where there is one.
  size_t word = 0;
  while (word < dated.size() && startsAsWord(dated.substr(word)) && dated[word] != ' ') ++word;
  dated = trimBlanks(dated.substr(word));
  DateReading date{};
  if (!readDate(dated, date)) return false;
  const std::string_view after = trimBlanks(std::string_view(joined).substr(colon + 1));
  text_.clear();
  at_.clear();
  add(number);
  add(dated);
  if (!after.empty()) add(after);
  for (size_t at = titleParts; at < fields.size(); ++at) add(fields[at]);
  return true;
}

// In lines parted by blanks, a date with a month's name: its parts joined.
bool RowParts::joinDates(Fields fields) {
  bool joinedAny = false;
  text_.clear();
  at_.clear();
  std::string joined;
  for (size_t at = 0; at < fields.size();) {
    size_t taken = 0;
    for (size_t parts = std::min(kMostDateParts, fields.size() - at); parts >= 3 && taken == 0; --parts) {
      bool named = false;
      joined.clear();
      for (size_t part = at; part < at + parts; ++part) {
        named = named || startsAsWord(fields[part]);
        if (!joined.empty()) joined += ' ';
        joined += fields[part];
      }
      DateReading date{};
      if (named && readDate(joined, date)) taken = parts;
    }
    if (taken == 0) {
      add(fields[at++]);
      continue;
    }
    add(joined);
    at += taken;
    joinedAny = true;
  }
  return joinedAny;
}

Fields RowParts::of(Fields fields, char separator) {
  resultLine_ = false;
  if (fields.empty()) return fields;
  bool words = startsAsWord(fields.front());
  if (separator == ' ') {
    for (size_t at = 1; at < fields.size() && !words; ++at) words = startsAsWord(fields[at]);
  }
  if (!words) return fields;
  if (splitResultLine(fields, separator)) {
    // Its date may have blanks too, where blanks part the fields: taken whole above.
    resultLine_ = true;
    return made();
  }
  if (separator == ' ' && joinDates(fields)) return made();
  return fields;
}

}  // namespace draws
