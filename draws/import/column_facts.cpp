/*
 * Sorts header names into draw numbers, dates and amounts, judges from its fields whether a row is
 * a draw or a header, and adds draw rows to running facts per column. learnRow trims each field
 * and hands the filled ones to learnField, which updates the date and integer facts separately.
 * The shared values vector is scratch room: what it holds after a call belongs to the last field
 * read, not to the row.
 */
#include "draws/import/column_facts.h"

#include <algorithm>

#include "draws/import/columns.h"
#include "draws/import/dates.h"
#include "draws/shown_text.h"

namespace draws {

// Header names that name the draw number, folded and without blanks.
bool namesDraw(std::string_view name) {
  // "Draw No." becomes "drawno". The characters dropped are ASCII, so no multi-byte UTF-8 letter
  // is split.
  std::string folded;
  for (const char c : foldCase(trimBlanks(name))) {
    if (c != ' ' && c != '_' && c != '.' && c != '-') folded += c;
  }
  static const char* const kNames[] = {"draw",  "drawnumber", "drawno", "drawnr", "draw#", "drawid",
                                       "tirazh", "tiraz",     "тираж",  "номертиража", "№", "№тиража",
                                       "no",     "nr",        "#",      "номер"};
  for (const char* known : kNames) {
    if (folded == known) return true;
  }
  return false;
}

// "date" and "дата" match anywhere in the name, "data" and "datum" only as the whole name.
bool namesDate(std::string_view name) {
  const std::string folded = foldCase(trimBlanks(name));
  return folded.find("date") != std::string::npos || folded.find("дата") != std::string::npos ||
         folded == "data" || folded == "datum";
}

bool namesAmount(std::string_view name) {
  const std::string folded = foldCase(trimBlanks(name));
  // Some entries are stems, matched anywhere in the name, so that "сумм" finds "Сумма".
  static const char* const kWords[] = {"year", "prize", "amount", "jackpot", "winner", "payout", "sum",
                                       "год",  "приз",  "сумм",   "выигр",   "джекпот", "рік",  "виграш"};
  for (const char* word : kWords) {
    if (folded.find(word) != std::string::npos) return true;
  }
  return false;
}

bool namesDateAlone(std::string_view name) {
  const std::string folded = foldCase(trimBlanks(name));
  return folded == "date" || folded == "дата" || folded == "data" || folded == "datum";
}

bool rowHoldsNumbers(Fields fields, std::vector<uint64_t>& values) {
  for (const std::string_view field : fields) {
    DateReading date{};
    if ((integersOf(field, values) && !values.empty()) || readDate(field, date)) return true;
  }
  return false;
}

bool rowLooksLikeDraw(Fields fields, std::vector<uint64_t>& values) {
  size_t filled = 0;
  size_t numeric = 0;
  for (const std::string_view whole : fields) {
    const std::string_view field = trimBlanks(whole);
    if (field.empty()) continue;
    ++filled;
    DateReading date{};
    if (integersOf(field, values) || readDate(field, date)) ++numeric;
  }
  // A strict majority: one number beside one word (2 > 2) fails, and so does a row with nothing
  // filled.
  return 2 * numeric > filled;
}

bool rowHoldsDraw(Fields fields, int32_t numbers, std::vector<uint64_t>& values) {
  // Even with one number per draw two are needed, so "Total,300" fails.
  const size_t wanted = std::max<size_t>(2, static_cast<size_t>(numbers));
  size_t found = 0;
  for (const std::string_view whole : fields) {
    const std::string_view field = trimBlanks(whole);
    DateReading date{};
    // A date also reads as integers: without the readDate check, 2023-12-30 would add three to the
    // count.
    if (field.empty() || !integersOf(field, values) || readDate(field, date)) continue;
    found += values.size();
    if (found >= wanted) return true;
  }
  return false;
}

bool rowNamesColumnsByNumbers(Fields fields, std::vector<uint64_t>& values) {
  bool named = false;
  uint64_t next = 1;
  for (const std::string_view whole : fields) {
    const std::string_view field = trimBlanks(whole);
    if (field.empty()) continue;
    if (integersOf(field, values)) {
      if (values.size() != 1 || values.front() != next) return false;
      ++next;
      continue;
    }
    if (!namesDraw(field) && !namesDate(field)) return false;
    named = true;
  }
  // next ends one past the last number matched, so the columns 1 and 2 at least must be there.
  // Without a named column, 1;2;3 could be a draw.
  return named && next > 2;
}

namespace {

void learnDateReading(ColumnFacts& known, const DateReading& date) {
  ++known.dateFields;
  known.anyOpenDate = known.anyOpenDate || date.orderOpen;
  known.anyTwoDigitYear = known.anyTwoDigitYear || date.twoDigitYear;
  // Each date can only rule an order out: 04/12/2026 leaves both, then 19/12/2026 clears month
  // first. Both stay true in a column without dates.
  known.dayFirstFits = known.dayFirstFits && canBeDayFirst(date);
  known.monthFirstFits = known.monthFirstFits && canBeMonthFirst(date);
}

void learnIntegers(ColumnFacts& known, std::string_view field, std::vector<uint64_t>& values) {
  if (!integersOf(field, values)) return;
  ++known.integerFields;
  known.most = std::max(known.most, values.size());
  for (const uint64_t value : values) known.largest = std::max(known.largest, value);
  if (values.size() != 1) {
    known.allSingle = false;
    return;
  }
  // The first integer field has nothing before it to compare with. After 2911, 2910 clears rising
  // and keeps falling; an equal value clears both.
  if (known.integerFields > 1) {
    known.rising = known.rising && values.front() > known.previous;
    known.falling = known.falling && values.front() < known.previous;
  }
  known.previous = values.front();
}

}  // namespace

void learnField(ColumnFacts& known, std::string_view field, std::vector<uint64_t>& values) {
  ++known.filled;
  if (known.shown.size() < kValuesShown) known.shown.push_back(shownText(field, 20));
  DateReading date{};
  // A date goes on to learnIntegers too, so its column also counts integer fields; numbers()
  // therefore rules out dates() first.
  if (readDate(field, date)) learnDateReading(known, date);
  if (field == "+") ++known.signs;
  learnIntegers(known, field, values);
}

void learnDate(ColumnFacts& known, std::string_view field, const DateReading& date, std::vector<uint64_t>& values) {
  // Its order is known, and the calendar has the day: it can be either way round.
  if (isIsoDate(field)) {
    // Must leave the same facts as the general path below, only without reading the integers
    // again.
    learnIsoDate(known, field, date.year);
    return;
  }
  ++known.filled;
  if (known.shown.size() < kValuesShown) known.shown.push_back(shownText(field, 20));
  learnDateReading(known, date);
  learnIntegers(known, field, values);
}

void learnRow(std::vector<ColumnFacts>& facts, Fields fields, std::vector<uint64_t>& values) {
  // Only ever grows: a shorter row leaves the facts of the later columns as they were.
  if (facts.size() < fields.size()) facts.resize(fields.size());
  for (size_t column = 0; column < fields.size(); ++column) {
    const std::string_view field = trimBlanks(fields[column]);
    if (!field.empty()) learnField(facts[column], field, values);
  }
}

}  // namespace draws
