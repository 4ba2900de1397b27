// What each column of a source holds over all its draw rows: dates, single
// numbers, several numbers to a field, rising or falling, and a few values to
// show; and what a header's name says of a column. Import chooses its reading
// from these facts alone, learnt row by row, so that the rows need not be kept.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "draws/delimited_source.h"
#include "draws/import/dates.h"
#include "draws/shown_text.h"

namespace draws {

// Values of a column kept to show where the columns are listed.
constexpr size_t kValuesShown = 3;

struct ColumnFacts {
  size_t filled = 0;       // fields holding anything
  // Most of a column decides what it holds: a field that differs is then a
  // bad line, named as such, not a column of another kind.
  size_t dateFields = 0;
  bool anyOpenDate = false;
  bool anyTwoDigitYear = false;  // a date's year written with two digits (12/15/23)
  bool dayFirstFits = true;
  bool monthFirstFits = true;
  size_t integerFields = 0;
  bool allSingle = true;    // every filled field is one integer
  bool rising = true;       // the single integers strictly rising, row after row
  bool falling = true;
  uint64_t previous = 0;
  size_t most = 0;          // the most integers in one field
  size_t signs = 0;         // fields that are a plus sign alone, which parts a draw from its bonus
  uint64_t largest = 0;     // of the integers
  std::vector<std::string> shown;  // the first few filled fields, as shown

  bool dates() const { return 2 * dateFields > filled; }
  bool numbers() const { return !dates() && 2 * integerFields > filled; }
  bool single() const { return numbers() && allSingle; }
  bool several() const { return numbers() && most > 1; }
};

// Whether the header's name is one a draw number goes by (Draw, Draw Number,
// Тираж, №, ...), or one that says dates.
bool namesDraw(std::string_view name);
bool namesDate(std::string_view name);
// Whether the name says a year, a prize or an amount (Year, Jackpot, Prize,
// Winners, Сумма, Выигрыш): never the numbers of a draw.
bool namesAmount(std::string_view name);
// Whether it is the word for a date alone (Date, Дата, Datum), not a date of
// something else (Payout date).
bool namesDateAlone(std::string_view name);

using Fields = std::span<const std::string_view>;

// Each takes the room for a field's integers, reused from row to row so
// that a row allocates nothing.

// Whether any field of the row holds a number or a date.
bool rowHoldsNumbers(Fields fields, std::vector<uint64_t>& values);
// Whether most of the row's filled fields hold numbers or dates, as a draw's
// do: a title ("Lotto 6 of 45: the results") or a note holds a few at most.
bool rowLooksLikeDraw(Fields fields, std::vector<uint64_t>& values);
// Whether the row's fields of numbers (dates aside) hold at least a draw's
// count of them, and two at least: a draw beside more columns of text
// (prizes, winners, remarks) than of numbers. A note ("Total,300") holds fewer.
bool rowHoldsDraw(Fields fields, int32_t numbers, std::vector<uint64_t>& values);

// Whether the row is a header whose number columns are named by numbers
// (Тираж;Дата;1;2;3;4;5;6): a field names the draw number or the dates, the
// others that hold numbers hold 1, 2, 3 and on, one each.
bool rowNamesColumnsByNumbers(Fields fields, std::vector<uint64_t>& values);

// Adds a draw row to the facts of its columns, one more column for each
// field past those known.
void learnRow(std::vector<ColumnFacts>& facts, Fields fields, std::vector<uint64_t>& values);
// The same for one filled field, its blanks trimmed; and for a field already
// known to be digits alone (at most 18 of them), of that value.
void learnField(ColumnFacts& known, std::string_view field, std::vector<uint64_t>& values);
// The same for a field already read as that date.
void learnDate(ColumnFacts& known, std::string_view field, const DateReading& date, std::vector<uint64_t>& values);
// Most fields of a history are such: inline, where every field of every row comes.
inline void learnSingle(ColumnFacts& known, std::string_view field, uint64_t value) {
  // Digits alone are never a date, and are the one integer of the field.
  // Each filled field before it was shown, up to kValuesShown of them.
  if (known.filled++ < kValuesShown) known.shown.push_back(shownText(field, 20));
  ++known.integerFields;
  if (known.most < 1) known.most = 1;
  if (value > known.largest) known.largest = value;
  // Most columns are soon neither rising nor falling, and need no more.
  if (!known.rising && !known.falling) return;
  if (known.integerFields > 1) {
    known.rising = known.rising && value > known.previous;
    known.falling = known.falling && value < known.previous;
  }
  known.previous = value;
}

// The same for a field read as a date written 2026-12-19 (readIsoDate): it
// holds three integers as integersOf reads them, the year the largest.
inline void learnIsoDate(ColumnFacts& known, std::string_view field, int32_t year) {
  if (known.filled++ < kValuesShown) known.shown.push_back(shownText(field, 20));
  ++known.dateFields;
  ++known.integerFields;
  known.allSingle = false;
  known.most = std::max<size_t>(known.most, 3);
  known.largest = std::max(known.largest, static_cast<uint64_t>(year));
}

}  // namespace draws
