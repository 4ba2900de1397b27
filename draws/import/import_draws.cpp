#include "draws/import/import_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

#include "draws/import_limits.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "draws/shown_text.h"

namespace draws::importing {

// ---- the draws

void TakenDraws::badLine(int64_t line, LineProblem kind, std::string text) {
  problems.add(line, kind, std::move(text));
}

namespace {

// How a field of a draw row reads: as its column wants, not so (named with
// its text), or not so where the row is a record, which holds no text.
enum class Read : uint8_t { fine, bad, needsText };

// What the number columns of a row gave besides the numbers.
struct NumbersRead {
  int32_t badColumn = -1;    // where a field held no numbers
  int32_t fieldOfMost = -1;  // a field of several numbers
  bool bonusAfterSign = false;
};

// A draw row read again: the fields' text.
struct ReadRow {
  int64_t line;
  Fields fields;

  std::string_view text(int32_t column) const {
    return static_cast<size_t>(column) < fields.size() ? trimBlanks(fields[static_cast<size_t>(column)])
                                                       : std::string_view{};
  }
  // Of a field with a plus sign, the numbers before it: the rest is the bonus.
  Read numbersIn(int32_t column, std::vector<uint64_t>& found, bool& bonusAfterSign) const {
    const std::string_view field = text(column);
    const size_t sign = field.find('+');
    if (sign == std::string_view::npos) return appendIntegersOf(field, found) ? Read::fine : Read::bad;
    std::vector<uint64_t> bonus;
    if (!appendIntegerList(field.substr(sign + 1), bonus) || !appendIntegerList(field.substr(0, sign), found)) {
      return Read::bad;
    }
    bonusAfterSign = true;
    return Read::fine;
  }
  Read numbersOf(const std::vector<int32_t>& columns, std::vector<uint64_t>& found, NumbersRead& read) const {
    for (const int32_t column : columns) {
      const size_t before = found.size();
      if (numbersIn(column, found, read.bonusAfterSign) == Read::bad) {
        read.badColumn = column;
        return Read::bad;
      }
      if (found.size() - before > 1) read.fieldOfMost = column;
    }
    return Read::fine;
  }
  Read drawNumberIn(int32_t column, uint64_t& number, std::vector<uint64_t>& values) const {
    if (!integersOf(text(column), values) || values.size() != 1) return Read::bad;
    number = values.front();
    return Read::fine;
  }
  Read dateIn(int32_t column, DateOrder order, int32_t& date) const {
    DateReading reading{};
    if (readDate(text(column), reading)) date = dateValue(reading, order);
    return date == 0 ? Read::bad : Read::fine;
  }
};

// A draw row the first reading kept as a record: its codes, and of each date
// field its reading in dates.
struct RecordedRow {
  int64_t line;
  std::span<const uint64_t> codes;
  std::span<const size_t> dateOf;
  const DateReading* dates;

  static std::string_view text(int32_t /*column*/) { return {}; }
  uint64_t code(int32_t column) const {
    return static_cast<size_t>(column) < codes.size() ? codes[static_cast<size_t>(column)] : Records::kEmptyField;
  }
  // One number at most a field. Added one by one: found is empty, and its
  // room was made by the first rows; made as large as the columns and cut
  // back to the numbers, it was cleared row by row. With the dates copied one
  // at a time and the draw numbers written from a table: 0.99 of the time.
  Read numbersOf(const std::vector<int32_t>& columns, std::vector<uint64_t>& found, NumbersRead& /*read*/) const {
    for (const int32_t column : columns) {
      const uint64_t code = this->code(column);
      if (code == Records::kDateField) return Read::needsText;
      if (code != Records::kEmptyField) found.push_back(code - Records::kFirstValue);
    }
    return Read::fine;
  }
  Read drawNumberIn(int32_t column, uint64_t& number, std::vector<uint64_t>& /*values*/) const {
    const uint64_t code = this->code(column);
    if (code < Records::kFirstValue) return Read::needsText;
    number = code - Records::kFirstValue;
    return Read::fine;
  }
  Read dateIn(int32_t column, DateOrder order, int32_t& date) const {
    if (code(column) != Records::kDateField) return Read::needsText;
    date = dateValue(dates[dateOf[static_cast<size_t>(column)]], order);
    return date == 0 ? Read::needsText : Read::fine;
  }
};

// Whether the number of a draw (1 to kLargestPool) came before in it: the
// numbers seen so far are bits, below 64 and from 64 up; it is marked seen.
bool seenBefore(uint64_t value, uint64_t& seenLow, uint64_t& seenHigh) {
  uint64_t& seen = value >= 64 ? seenHigh : seenLow;
  const uint64_t bit = uint64_t{1} << (value % 64);
  if ((seen & bit) != 0) return true;
  seen |= bit;
  return false;
}

}  // namespace

// The numbers, draw number and date of a row read from the columns chosen,
// then judged. A field that is not what its column holds is named with its
// text; false where a record, which holds none, would need it.
template <class Row>
bool DrawTaking::takeDraw(const Row& row) {
  const std::vector<std::string>& header = survey_.header;
  found_.clear();
  NumbersRead numbersRead;
  const Read numbers = row.numbersOf(shape_.numberColumns, found_, numbersRead);
  if (numbers == Read::needsText) return false;
  if (numbers == Read::bad) {
    const int32_t column = numbersRead.badColumn;
    draws_.badLine(row.line, LineProblem::notNumbers,
                   formatText(_("column %s holds \"%s\", not numbers"), columnLabel(header, column).c_str(),
                              shownText(row.text(column)).c_str()));
    return true;
  }
  uint64_t drawNumber = 0;
  if (shape_.drawColumn >= 0) {
    const Read read = row.drawNumberIn(shape_.drawColumn, drawNumber, values_);
    if (read == Read::needsText) return false;
    if (read == Read::bad) {
      draws_.badLine(row.line, LineProblem::badDrawNumber,
                     formatText(_("the draw number in column %s is \"%s\", not a number"),
                                columnLabel(header, shape_.drawColumn).c_str(),
                                shownText(row.text(shape_.drawColumn)).c_str()));
      return true;
    }
  }
  int32_t date = 0;
  if (shape_.dateColumn >= 0) {
    const Read read = row.dateIn(shape_.dateColumn, shape_.dateOrder, date);
    if (read == Read::needsText) return false;
    if (read == Read::bad) {
      draws_.badLine(row.line, LineProblem::badDate,
                     formatText(_("column %s holds \"%s\", not a date"), columnLabel(header, shape_.dateColumn).c_str(),
                                shownText(row.text(shape_.dateColumn)).c_str()));
      return true;
    }
  }
  if (numbersRead.bonusAfterSign && draws_.bonusNote.empty()) {
    draws_.bonusNote = formatText(_("Line %lld: the numbers after the + sign are the bonus, left out, here and below"),
                                  static_cast<long long>(row.line));
  }
  judgeDraw(row.line, numbersRead.fieldOfMost, drawNumber, date);
  return true;
}

// Said once, at the first draw with more numbers than it needs.
void DrawTaking::noteBonus(int64_t line, int32_t fieldOfMost) {
  const int32_t numbers = request_.numbers;
  if (fieldOfMost >= 0 && shape_.numberColumns.size() == 1) {
    draws_.bonusNote = formatText(ngettext("Line %lld: column %s holds %zu numbers; the first %d is the draw and the "
                                           "rest its bonus, left out, here and below",
                                           "Line %lld: column %s holds %zu numbers; the first %d are the draw and the "
                                           "rest its bonus, left out, here and below",
                                           static_cast<unsigned long>(numbers)),
                                  static_cast<long long>(line), columnLabel(survey_.header, fieldOfMost).c_str(),
                                  found_.size(), numbers);
  } else {
    draws_.bonusNote = formatText(ngettext("Line %lld: columns %s hold %zu numbers; the first %d is the draw and the "
                                           "rest its bonus, left out, here and below",
                                           "Line %lld: columns %s hold %zu numbers; the first %d are the draw and the "
                                           "rest its bonus, left out, here and below",
                                           static_cast<unsigned long>(numbers)),
                                  static_cast<long long>(line), positions(shape_.numberColumns).c_str(),
                                  found_.size(), numbers);
  }
}

// Every draw taken passes here, from either way of judging it: inline, as the
// pushes stood before in each (out of line, 1 % more instructions).
[[gnu::always_inline]] inline void DrawTaking::keepDraw(int64_t line, uint64_t drawNumber, int32_t date, const uint8_t* draw) {
  draws_.drawNumbers.push_back(drawNumber);
  draws_.dates.push_back(date);
  draws_.lines.push_back(line);
  draws_.drawn.insert(draws_.drawn.end(), draw, draw + request_.numbers);
}

// The numbers found for a row, judged: kept as a draw, or the line's problems
// named.
void DrawTaking::judgeDraw(int64_t line, int32_t fieldOfMost, uint64_t drawNumber, int32_t date) {
  const int32_t numbers = request_.numbers;
  const auto wanted = static_cast<size_t>(numbers);
  BadLines& problems = draws_.problems;
  if (found_.size() < wanted) {
    problems.fewest = std::min(problems.fewest, found_.size());
    // Where they were read from, so that a wrong column is seen at once.
    const auto count = static_cast<unsigned long>(found_.size());
    const std::string text =
        shape_.numberColumns.size() == 1
            ? formatText(ngettext("%zu number on this line, in column %s, %d needed",
                                  "%zu numbers on this line, in column %s, %d needed", count),
                         found_.size(), columnLabel(survey_.header, shape_.numberColumns.front()).c_str(), numbers)
            : formatText(ngettext("%zu number on this line, in columns %s, %d needed",
                                  "%zu numbers on this line, in columns %s, %d needed", count),
                         found_.size(), positions(shape_.numberColumns).c_str(), numbers);
    draws_.badLine(line, LineProblem::tooFew, text);
    return;
  }
  if (found_.size() > wanted && draws_.bonusNote.empty()) noteBonus(line, fieldOfMost);
  bool sound = true;
  uint64_t seenLow = 0;
  uint64_t seenHigh = 0;
  uint8_t draw[kMostNumbersPerDraw];
  // Copies the writes to draw cannot be taken to change.
  const uint64_t* const numbersFound = found_.data();
  const auto largest = static_cast<uint64_t>(request_.pool);
  for (size_t k = 0; k < wanted; ++k) {
    const uint64_t value = numbersFound[k];
    if (value < 1 || value > largest) {
      draws_.anyZero = draws_.anyZero || value == 0;
      problems.lowestOutside = std::min(problems.lowestOutside, value);
      problems.highestOutside = std::max(problems.highestOutside, value);
      draws_.badLine(line, LineProblem::outsidePool,
                     formatText(_("number %llu is outside 1 to %d"), static_cast<unsigned long long>(value),
                                request_.pool));
      sound = false;
      continue;
    }
    if (seenBefore(value, seenLow, seenHigh)) {
      draws_.anyRepeat = true;
      draws_.badLine(line, LineProblem::twice,
                     formatText(_("number %llu appears twice"), static_cast<unsigned long long>(value)));
      sound = false;
      continue;
    }
    draw[k] = static_cast<uint8_t>(value);
  }
  if (sound) keepDraw(line, drawNumber, date, draw);
}

void DrawTaking::reserveDraws(size_t draws) {
  // In large pages where the system has them: the draws of a million rows
  // fill some 26 MB. On a million dated rows this takes import from 9,800 page
  // faults to 5,700, and timed side by side to 0.96 of the time.
  platform::reserveInLargePages(draws_.drawNumbers, draws);
  platform::reserveInLargePages(draws_.dates, draws);
  platform::reserveInLargePages(draws_.lines, draws);
  platform::reserveInLargePages(draws_.drawn, draws * static_cast<size_t>(request_.numbers));
}

// Most rows are a sound draw: a number in each of as many number columns as
// a draw has, each from 1 to the pool and none twice, the draw number and the
// date where their columns are. Such a row is kept as takeDraw and judgeDraw
// would keep it, with nothing gathered on the way; any other is left to them.
// With the calendar's question inline, timed side by side on a million dated
// rows taken as they come: 0.97 of the time.
template <class Row>
bool DrawTaking::takeSoundDraw(const Row& row) {
  const std::vector<int32_t>& columns = shape_.numberColumns;
  const auto wanted = static_cast<size_t>(request_.numbers);
  if (columns.size() != wanted) return false;
  const uint64_t lowest = Records::kFirstValue + 1;
  const uint64_t highest = Records::kFirstValue + static_cast<uint64_t>(request_.pool);
  uint64_t seenLow = 0;
  uint64_t seenHigh = 0;
  uint8_t draw[kMostNumbersPerDraw];
  for (size_t k = 0; k < wanted; ++k) {
    const uint64_t code = row.code(columns[k]);
    if (code < lowest || code > highest) return false;
    const uint64_t value = code - Records::kFirstValue;
    if (seenBefore(value, seenLow, seenHigh)) return false;
    draw[k] = static_cast<uint8_t>(value);
  }
  uint64_t drawNumber = 0;
  if (shape_.drawColumn >= 0) {
    const uint64_t code = row.code(shape_.drawColumn);
    if (code < Records::kFirstValue) return false;
    drawNumber = code - Records::kFirstValue;
  }
  int32_t date = 0;
  if (shape_.dateColumn >= 0 && row.dateIn(shape_.dateColumn, shape_.dateOrder, date) != Read::fine) return false;
  keepDraw(row.line, drawNumber, date, draw);
  return true;
}

bool DrawTaking::takeCoded(int64_t line, std::span<const uint64_t> codes, std::span<const size_t> dateOf,
                           const DateReading* dates) {
  const RecordedRow row{line, codes, dateOf, dates};
  return takeSoundDraw(row) || takeDraw(row);
}

bool DrawTaking::takeRecorded(Records& records) {
  RecordedRow row{0, {}, {}, nullptr};
  // Each record is a draw row: room for all of them at once.
  reserveDraws(survey_.drawRows);
  // Room for the longest record, made once: a record's fields and dates are
  // read into it as they lie, with no resizing row by row. With the dates
  // written from a table, timed side by side on a million dated rows: 0.99 of
  // the time.
  codes_.resize(Records::kMostFieldsRecorded);
  dateOf_.resize(Records::kMostFieldsRecorded);
  dates_.resize(Records::kLongestRecord / sizeof(DateReading));
  uint64_t* const codes = codes_.data();
  size_t* const dateOf = dateOf_.data();
  row.dates = dates_.data();
  for (Records::Block& block : records.blocks) {
    const uint8_t* const bytes = block.bytes.get();
    for (size_t at = 0; at < block.used;) {
      row.line += static_cast<int64_t>(Records::codeAt(bytes, at));
      const auto count = static_cast<size_t>(Records::codeAt(bytes, at));
      size_t dates = 0;
      for (size_t column = 0; column < count; ++column) {
        const uint64_t code = Records::codeAt(bytes, at);
        codes[column] = code;
        dateOf[column] = dates;
        dates += code == Records::kDateField ? 1 : 0;
      }
      // The dates after the codes, copied out: in the block they lie
      // unaligned. One at a time, each a copy of a known size, not a call.
      for (size_t date = 0; date < dates; ++date, at += sizeof(DateReading)) {
        std::memcpy(&dates_[date], bytes + at, sizeof(DateReading));
      }
      row.codes = {codes, count};
      row.dateOf = {dateOf, count};
      if (!takeDraw(row)) {
        draws_ = TakenDraws{};
        return false;
      }
    }
    block.bytes.reset();
  }
  return true;
}

// The second reading: the draws taken from the rows the first found.
bool DrawTaking::take(const SourceRow& row) {
  const size_t index = rowsTaken_++;
  if (index < survey_.firstDraw || index >= survey_.endOfDraws) return true;
  const Fields fields = parts_.of(row.fields, row.separator);
  if (!rowHoldsNumbers(fields, values_)) {
    std::string text;
    for (const std::string_view field : row.fields) {
      if (!text.empty()) text += survey_.separator;
      text += field;
    }
    draws_.badLine(row.line, LineProblem::noNumbers,
                   formatText(_("\"%s\" among the draws holds no numbers"), shownText(text).c_str()));
    return true;
  }
  takeDraw(ReadRow{row.line, fields});
  return true;
}

void printBadLines(const Request& request, const BadLines& problems) {
  printError("%s", describeBadLines(problems, request.sourceName, request.numbers, request.pool).c_str());
}

}  // namespace draws::importing
