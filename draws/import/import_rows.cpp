#include "draws/import/import_state.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "draws/messages.h"
#include "draws/shown_text.h"

namespace draws::importing {

// ---- the rows: which are draws

namespace {

// A code in as few bytes as it takes, seven bits to a byte, low bits first;
// the top bit says that another byte follows. Most codes take one.
uint8_t* putCode(uint8_t* to, uint64_t code) {
  while (code >= 0x80) {
    *to++ = static_cast<uint8_t>(code | 0x80);
    code >>= 7;
  }
  *to++ = static_cast<uint8_t>(code);
  return to;
}

// Whether the row right above the draws is their header: a row with a number
// in it, or of one field above draws of several, is a title, and the draws
// then have none. Where blanks part the fields, a title of a few words has as
// many fields: a header has the draws' own count, or names their columns.
bool headerAboveDraws(const Survey& survey, char separator) {
  bool namesColumns = false;
  for (const std::string& name : survey.rowAbove) namesColumns = namesColumns || namesDraw(name) || namesDate(name);
  const bool titleOfWords = separator == ' ' && survey.rowAbove.size() != survey.firstDrawWidth && !namesColumns;
  return survey.rowsAbove > 0 && !survey.rowAboveHoldsNumbers && !titleOfWords &&
         !(survey.rowAbove.size() == 1 && survey.firstDrawWidth > 1);
}

// The header and the separator a survey ends with.
void settleHeader(Survey& survey, char separator) {
  survey.separator = separator;
  if (headerAboveDraws(survey, separator)) survey.header = survey.rowAbove;
  if (survey.facts.size() < survey.header.size()) survey.facts.resize(survey.header.size());
}

}  // namespace

FirstReading::FirstReading(const Request& request, size_t settlingRows)
    : request_(request), settleAt_(settlingRows) {}

// The draws run from the first row that looks like one to the last; the
// row right above them is the header; rows above that are a title, rows
// below the draws are notes.
bool FirstReading::scan(const SourceRow& row) {
  Survey& survey = survey_;
  const size_t index = survey.rows++;
  const Fields fields = parts_.of(row.fields, row.separator);
  const bool plain = classify(fields);
  checkUtf8(fields, row.line, plain);
  const bool headerOfNumbers = survey.firstDraw == Survey::kNoRow && !plain &&
                               rowNamesColumnsByNumbers(fields, values_);
  if (headerOfNumbers ||
      (!plain && !rowLooksLikeDraw(fields, values_) && !rowHoldsDraw(fields, request_.numbers, values_))) {
    if (survey.firstDraw == Survey::kNoRow) {
      if (survey.linesAbove.size() < Survey::kLinesNamed + 1) survey.linesAbove.push_back(row.line);
      ++survey.rowsAbove;
      survey.rowAbove.assign(fields.begin(), fields.end());
      survey.rowAboveHoldsNumbers = !headerOfNumbers && rowHoldsNumbers(fields, values_);
    } else {
      if (survey.linesBelow.size() < Survey::kLinesNamed) survey.linesBelow.push_back(row.line);
      ++survey.rowsBelow;
    }
    return true;
  }
  if (survey.firstDraw == Survey::kNoRow) {
    survey.firstDraw = index;
    survey.firstDrawWidth = fields.size();
  }
  survey.endOfDraws = index + 1;
  ++survey.drawRows;
  if (parts_.resultLine()) ++survey.resultLines;
  // A row among the draws that is no draw is taken from its words, which no
  // record keeps; so is a draw row of other fields than digits and dates.
  if (survey.rowsBelow > 0 || !plain) stopRecording();
  survey.linesBelow.clear();
  survey.rowsBelow = 0;
  if (plain) {
    learnPlainRow(fields, row.line);
    if (records_.kept && early_ == nullptr && survey.drawRows == settleAt_) trySettling(row.separator);
  } else {
    learnRow(survey.facts, fields, values_);
  }
  return true;
}

// The first byte that is not UTF-8, where no encoding is named.
void FirstReading::checkUtf8(Fields fields, int64_t line, bool plain) {
  // Digits and blanks are ASCII: of a plain row only its dates can be bad,
  // and only those written with more than digits and dashes.
  if (!request_.options->encoding.empty() || survey_.notUtf8Line != 0 || (plain && !rowDatesMayBeWords_)) return;
  for (size_t column = 0; column < fields.size(); ++column) {
    if (plain && codes_[column] != Records::kDateField) continue;
    const std::string_view field = fields[column];
    size_t badAt = 0;
    if (isUtf8(field, badAt)) continue;
    survey_.notUtf8Line = line;
    constexpr size_t kTextKept = 256;
    survey_.notUtf8Text.assign(field.substr(0, kTextKept));
    survey_.notUtf8Byte = static_cast<uint8_t>(field[badAt]);
    return;
  }
}

// ---- the records of the draw rows (what a record holds: import_state.h)

// Whether every field of the row is empty, digits alone or a date, and at
// least one is filled: such a row looks like a draw. Codes each field.
bool FirstReading::classify(Fields fields) {
  if (codes_.size() < fields.size()) {
    codes_.resize(fields.size());
    dateOf_.resize(fields.size());
  }
  rowDates_.clear();
  rowDatesMayBeWords_ = false;
  size_t filled = 0;
  for (size_t column = 0; column < fields.size(); ++column) {
    const std::string_view raw = fields[column];
    // Most fields are one or two digits: the numbers of a draw.
    if (raw.size() - 1 < 2) {
      const auto first = static_cast<uint64_t>(static_cast<uint8_t>(raw.front())) - '0';
      const auto last = static_cast<uint64_t>(static_cast<uint8_t>(raw.back())) - '0';
      if (first <= 9 && last <= 9) {
        ++filled;
        codes_[column] = (raw.size() == 1 ? first : first * 10 + last) + Records::kFirstValue;
        continue;
      }
    }
    // Then a date written 2026-12-19, with no blanks to trim: the reading
    // readDate would give it, at once.
    DateReading date{};
    if (readIsoDate(raw, date)) {
      ++filled;
      codes_[column] = Records::kDateField;
      dateOf_[column] = rowDates_.size();
      rowDates_.push_back(date);
      continue;
    }
    // Else most are digits alone still, with no blanks to trim.
    if (!raw.empty() && raw.size() <= Records::kMostDigits) {
      uint64_t value = 0;
      size_t at = 0;
      for (; at < raw.size(); ++at) {
        const auto digit = static_cast<uint64_t>(static_cast<uint8_t>(raw[at])) - '0';
        if (digit > 9) break;
        value = value * 10 + digit;
      }
      if (at == raw.size()) {
        ++filled;
        codes_[column] = value + Records::kFirstValue;
        continue;
      }
    }
    const std::string_view field = trimBlanks(raw);
    if (field.empty()) {
      codes_[column] = Records::kEmptyField;
      continue;
    }
    ++filled;
    if (!readDate(field, date)) return false;
    codes_[column] = Records::kDateField;
    dateOf_[column] = rowDates_.size();
    rowDates_.push_back(date);
    rowDatesMayBeWords_ = rowDatesMayBeWords_ || !isIsoDate(field);
  }
  return filled > 0;
}

// The facts of a plain row's columns learnt, and its record kept.
void FirstReading::learnPlainRow(Fields fields, int64_t line) {
  std::vector<ColumnFacts>& facts = survey_.facts;
  if (facts.size() < fields.size()) facts.resize(fields.size());
  size_t count = fields.size();
  while (count > 0 && codes_[count - 1] == Records::kEmptyField) --count;
  if (count > Records::kMostFieldsRecorded) stopRecording();
  if (early_ != nullptr) {
    // Taken as it comes, by the columns the rows so far told: timed side by
    // side on a million dated rows, 0.92 of the time of keeping each row as a
    // record and taking the draws from the records at the end.
    if (!early_->takeCoded(line, {codes_.data(), count}, {dateOf_.data(), count}, rowDates_.data())) stopRecording();
  } else if (records_.kept) {
    keepRecord(count, line);
    for (size_t column = 0; column < fields.size(); ++column) rowBytes_ += static_cast<int64_t>(fields[column].size());
    rowBytes_ += static_cast<int64_t>(fields.size());
  }
  // A row of dates written 2026-12-19 alone (most long histories) learns
  // them at once: timed side by side on a million dated rows, with their
  // reading at once above, 0.97 of the time.
  ColumnFacts* const known = facts.data();
  const uint64_t* const fieldCodes = codes_.data();
  size_t dateAt = 0;
  for (size_t column = 0; column < fields.size(); ++column) {
    const uint64_t code = fieldCodes[column];
    if (code == Records::kEmptyField) continue;
    if (code == Records::kDateField) {
      // Read as a date already: the row's dates are in the order of its fields.
      const std::string_view field = trimBlanks(fields[column]);
      const DateReading& date = rowDates_[dateAt++];
      if (rowDatesMayBeWords_) {
        learnDate(known[column], field, date, values_);
      } else {
        learnIsoDate(known[column], field, date.year);
      }
    } else {
      learnSingle(known[column], fields[column], code - Records::kFirstValue);
    }
  }
}

// The record of a plain row: its line, its count of codes, the codes of its
// fields up to the last filled one, and the readings of its dates.
void FirstReading::keepRecord(size_t count, int64_t line) {
  Records& records = records_;
  // Room for the longest codes and the row's dates; what is left over is
  // the next record's.
  constexpr size_t kLongestCode = 10;
  const size_t datesSize = rowDates_.size() * sizeof(DateReading);
  const size_t room = (count + 2) * kLongestCode + datesSize;
  if (records.blocks.empty() || Records::kRecordBlock - records.blocks.back().used < room) {
    const size_t size = std::max(Records::kRecordBlock, room);
    uint8_t* const bytes = platform::allocateLargeBlock(size);
    if (bytes == nullptr) throw std::bad_alloc();
    records.blocks.push_back({{bytes, platform::LargeBlockRelease{size}}, 0});
  }
  Records::Block& block = records.blocks.back();
  uint8_t* const start = block.bytes.get() + block.used;
  uint8_t* to = putCode(start, static_cast<uint64_t>(line - records.lastLine));
  to = putCode(to, count);
  const uint64_t* const fieldCodes = codes_.data();
  for (size_t column = 0; column < count; ++column) to = putCode(to, fieldCodes[column]);
  // The row's dates after its codes, in the block: not in a vector of their
  // own, which grew by copies to 20 bytes a draw and was held whole until the
  // draws were written. On a million dated rows this takes the peak memory
  // from 56 to 38 MB, and timed side by side import is 1 % faster.
  for (const DateReading& date : rowDates_) {
    std::memcpy(to, &date, sizeof date);
    to += sizeof date;
  }
  // A record of many large values, or of many dates, would cost more than
  // the draw it gives: such a source is read again instead.
  if (static_cast<size_t>(to - start) > Records::kLongestRecord) {
    records.stop();
    return;
  }
  records.lastLine = line;
  block.used += static_cast<size_t>(to - start);
}

void Records::stop() {
  if (!kept) return;
  kept = false;
  std::vector<Block>().swap(blocks);
}

// Once the source is read: the header, and the notes on the rows left out.
Survey FirstReading::finish(char separator) {
  Survey& survey = survey_;
  settleHeader(survey, separator);
  const bool headerAbove = headerAboveDraws(survey, separator);
  const size_t titles = headerAbove ? survey.rowsAbove - 1 : survey.rowsAbove;
  nameRows(survey.linesAbove, titles,
           headerAbove ? _("Line %lld is taken for a title above the header, and left out")
                       : _("Line %lld is taken for a title above the draws, and left out"));
  nameRows(survey.linesBelow, survey.rowsBelow, _("Line %lld is taken for a note below the draws, and left out"));
  return std::move(survey_);
}

// The columns chosen, quietly, from the rows so far; where they can be told,
// the draws of the records taken by them, and the records let go. Where they
// cannot be told yet (dates that may be either way round, say), tried again
// at twice as many rows.
void FirstReading::trySettling(char separator) {
  settleAt_ = settleAt_ > SIZE_MAX / 2 ? SIZE_MAX : 2 * settleAt_;
  auto survey = std::make_unique<Survey>(survey_);
  settleHeader(*survey, separator);
  auto shape = std::make_unique<Shape>();
  if (chooseShape(request_, *survey, *shape, true) != Outcome::fine) return;
  auto taking = std::make_unique<DrawTaking>(request_, *survey, *shape);
  // As many draws as the source holds rows of the size of those so far, and
  // a fifth more; a guess that falls short costs the draws' vectors a copy.
  if (request_.sourceBytes > 0 && rowBytes_ > 0) {
    const double rows = static_cast<double>(request_.sourceBytes) * static_cast<double>(survey_.drawRows) /
                        static_cast<double>(rowBytes_);
    // A guess too large for the memory there is (a few draws above a great
    // many notes) is no guess: the vectors then grow as the draws come.
    try {
      taking->reserveDraws(static_cast<size_t>(1.2 * rows) + survey_.drawRows);
    } catch (const std::bad_alloc&) {
    }
  }
  if (!taking->takeRecorded(records_)) {
    stopRecording();
    return;
  }
  records_.blocks.clear();
  settledSurvey_ = std::move(survey);
  settledShape_ = std::move(shape);
  early_ = std::move(taking);
}

// Where a row cannot be recorded or taken as it comes: the source is read again.
void FirstReading::stopRecording() {
  records_.stop();
  early_.reset();
}

bool FirstReading::tookDraws(const Survey& survey, const Shape& shape, TakenDraws& draws) {
  if (early_ == nullptr) return false;
  // The header is the one above the first draw row for both; the messages of
  // the draws taken name its columns.
  if (*settledShape_ != shape || settledSurvey_->header != survey.header) {
    stopRecording();
    return false;
  }
  draws = std::move(early_->draws());
  early_.reset();
  return true;
}

void FirstReading::nameRows(const std::vector<int64_t>& named, size_t count, const char* format) {
  for (size_t at = 0; at < count && at < named.size() && at < Survey::kLinesNamed; ++at) {
    survey_.notes.push_back(formatText(format, static_cast<long long>(named[at])));
  }
  if (count > Survey::kLinesNamed) {
    const auto more = static_cast<unsigned long>(count - Survey::kLinesNamed);
    survey_.notes.push_back(formatText(
        ngettext("And %lu more line so, left out too", "And %lu more lines so, left out too", more), more));
  }
}

}  // namespace draws::importing
