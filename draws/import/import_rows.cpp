#include "draws/import/import_state.h"

#include <algorithm>
#include <string_view>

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

uint64_t codeAt(const uint8_t* bytes, size_t& at) {
  if (bytes[at] < 0x80) return bytes[at++];
  uint64_t code = 0;
  for (int shift = 0;; shift += 7) {
    const uint8_t byte = bytes[at++];
    code |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if (byte < 0x80) return code;
  }
}

}  // namespace

// The draws run from the first row that looks like one to the last; the
// row right above them is the header; rows above that are a title, rows
// below the draws are notes.
bool Import::scan(const SourceRow& row) {
  const size_t index = rows++;
  const bool plain = classify(row.fields);
  // Digits and blanks are ASCII: of a plain row only its dates can be bad.
  if (options->encoding.empty() && notUtf8Line == 0 && !(plain && rowDates.empty())) {
    for (size_t column = 0; column < row.fields.size(); ++column) {
      if (plain && codes[column] != kDateField) continue;
      const std::string_view field = row.fields[column];
      size_t badAt = 0;
      if (isUtf8(field, badAt)) continue;
      notUtf8Line = row.line;
      notUtf8Byte = static_cast<uint8_t>(field[badAt]);
      break;
    }
  }
  if (!plain && !rowLooksLikeDraw(row.fields, values)) {
    if (firstDraw == kNoRow) {
      if (linesAbove.size() < kLinesNamed + 1) linesAbove.push_back(row.line);
      ++rowsAbove;
      rowAbove.assign(row.fields.begin(), row.fields.end());
      rowAboveHoldsNumbers = rowHoldsNumbers(row.fields, values);
    } else {
      if (linesBelow.size() < kLinesNamed) linesBelow.push_back(row.line);
      ++rowsBelow;
    }
    return true;
  }
  if (firstDraw == kNoRow) {
    firstDraw = index;
    firstDrawWidth = row.fields.size();
  }
  endOfDraws = index + 1;
  ++drawRows;
  // A row among the draws that is no draw is taken from its words, which no
  // record keeps; so is a draw row of other fields than digits and dates.
  if (rowsBelow > 0 || !plain) stopRecording();
  linesBelow.clear();
  rowsBelow = 0;
  if (plain) {
    learnPlainRow(row.fields, row.line);
  } else {
    learnRow(facts, row.fields, values);
  }
  return true;
}

// ---- the records of the draw rows (what a record holds: import_state.h)

// Whether every field of the row is empty, digits alone or a date, and at
// least one is filled: such a row looks like a draw. Codes each field.
bool Import::classify(Fields fields) {
  if (codes.size() < fields.size()) codes.resize(fields.size());
  rowDates.clear();
  size_t filled = 0;
  for (size_t column = 0; column < fields.size(); ++column) {
    const std::string_view raw = fields[column];
    // Most fields are one or two digits: the numbers of a draw.
    if (raw.size() - 1 < 2) {
      const auto first = static_cast<uint64_t>(static_cast<uint8_t>(raw.front())) - '0';
      const auto last = static_cast<uint64_t>(static_cast<uint8_t>(raw.back())) - '0';
      if (first <= 9 && last <= 9) {
        ++filled;
        codes[column] = (raw.size() == 1 ? first : first * 10 + last) + kFirstValue;
        continue;
      }
    }
    // Else most are digits alone still, with no blanks to trim.
    if (!raw.empty() && raw.size() <= kMostDigits) {
      uint64_t value = 0;
      size_t at = 0;
      for (; at < raw.size(); ++at) {
        const auto digit = static_cast<uint64_t>(static_cast<uint8_t>(raw[at])) - '0';
        if (digit > 9) break;
        value = value * 10 + digit;
      }
      if (at == raw.size()) {
        ++filled;
        codes[column] = value + kFirstValue;
        continue;
      }
    }
    const std::string_view field = trimBlanks(raw);
    if (field.empty()) {
      codes[column] = kEmptyField;
      continue;
    }
    ++filled;
    DateReading date{};
    if (!readDate(field, date)) return false;
    codes[column] = kDateField;
    rowDates.push_back(date);
  }
  return filled > 0;
}

// The facts of a plain row's columns learnt, and its record kept.
void Import::learnPlainRow(Fields fields, int64_t line) {
  if (facts.size() < fields.size()) facts.resize(fields.size());
  ColumnFacts* const known = facts.data();
  size_t count = fields.size();
  while (count > 0 && codes[count - 1] == kEmptyField) --count;
  if (count > kMostFieldsRecorded) stopRecording();
  uint8_t* to = nullptr;
  if (recording) {
    // Room for the longest codes; what is left over is the next record's.
    constexpr size_t kLongestCode = 10;
    const size_t room = (count + 2) * kLongestCode;
    if (records.empty() || kRecordBlock - records.back().used < room) {
      records.push_back({std::unique_ptr<uint8_t[]>(new uint8_t[std::max(kRecordBlock, room)]), 0});
    }
    to = records.back().bytes.get() + records.back().used;
    to = putCode(to, static_cast<uint64_t>(line - lastRecordedLine));
    lastRecordedLine = line;
    to = putCode(to, count);
    recordedDates.insert(recordedDates.end(), rowDates.begin(), rowDates.end());
  }
  const uint64_t* const fieldCodes = codes.data();  // not changed by the writes through to
  for (size_t column = 0; column < fields.size(); ++column) {
    const uint64_t code = fieldCodes[column];
    if (to != nullptr && column < count) to = putCode(to, code);
    if (code == kEmptyField) continue;
    if (code == kDateField) {
      learnField(known[column], trimBlanks(fields[column]), values);
    } else {
      learnSingle(known[column], fields[column], code - kFirstValue);
    }
  }
  if (to == nullptr) return;
  const size_t used = static_cast<size_t>(to - records.back().bytes.get());
  // A record of many large values, or of many dates, would cost more than
  // the draw it gives: such a source is read again instead.
  if (used - records.back().used + rowDates.size() * sizeof(DateReading) > kLongestRecord) {
    stopRecording();
    return;
  }
  records.back().used = used;
}

void Import::stopRecording() {
  if (!recording) return;
  recording = false;
  std::vector<RecordBlock>().swap(records);
  std::vector<DateReading>().swap(recordedDates);
}

// The draws taken from the records. False where a row would be refused for
// what a field says, which the records cannot show: the source is then read
// again, and nothing taken here is kept.
bool Import::takeRecorded() {
  size_t dateAt = 0;
  int64_t line = 0;
  std::vector<size_t> dateOf;
  // Each record is a draw row: room for all of them at once, so that no
  // vector of the draws is copied to a larger one beside the records.
  drawNumbers.reserve(drawRows);
  dates.reserve(drawRows);
  lines.reserve(drawRows);
  drawn.reserve(drawRows * static_cast<size_t>(numbers));
  for (RecordBlock& block : records) {
    const uint8_t* const bytes = block.bytes.get();
    for (size_t at = 0; at < block.used;) {
      line += static_cast<int64_t>(codeAt(bytes, at));
      const auto count = static_cast<size_t>(codeAt(bytes, at));
      codes.resize(count);
      dateOf.resize(count);
      for (size_t column = 0; column < count; ++column) {
        codes[column] = codeAt(bytes, at);
        if (codes[column] == kDateField) dateOf[column] = dateAt++;
      }
      const auto codeOf = [&](int32_t column) {
        return static_cast<size_t>(column) < count ? codes[static_cast<size_t>(column)] : kEmptyField;
      };
      found.resize(shape.numberColumns.size());
      size_t taken = 0;
      for (const int32_t column : shape.numberColumns) {
        const uint64_t code = codeOf(column);
        if (code == kDateField) return false;
        if (code != kEmptyField) found[taken++] = code - kFirstValue;
      }
      found.resize(taken);
      uint64_t drawNumber = 0;
      if (shape.drawColumn >= 0) {
        const uint64_t code = codeOf(shape.drawColumn);
        if (code < kFirstValue) return false;
        drawNumber = code - kFirstValue;
      }
      int32_t date = 0;
      if (shape.dateColumn >= 0) {
        if (codeOf(shape.dateColumn) != kDateField) return false;
        date = dateValue(recordedDates[dateOf[static_cast<size_t>(shape.dateColumn)]], shape.dateOrder);
        if (date == 0) return false;
      }
      judgeDraw(line, -1, drawNumber, date);
    }
    block.bytes.reset();
  }
  return true;
}

// What takeRecorded took, let go before the source is read again.
void Import::forgetDraws() {
  drawNumbers.clear();
  drawn.clear();
  dates.clear();
  lines.clear();
  problems = Problems{};
  bonusNote.clear();
}

// Once the source is read: the header, and the notes on the rows left out.
void Import::findHeader() {
  // A row with a number in it, or of one field above draws of several, is
  // a title, not the header: the draws then have none.
  const bool headerAbove = rowsAbove > 0 && !rowAboveHoldsNumbers && !(rowAbove.size() == 1 && firstDrawWidth > 1);
  if (headerAbove) header = rowAbove;
  if (facts.size() < header.size()) facts.resize(header.size());
  const size_t titles = headerAbove ? rowsAbove - 1 : rowsAbove;
  nameRows(linesAbove, titles,
           headerAbove ? _("Line %lld is taken for a title above the header, and left out")
                       : _("Line %lld is taken for a title above the draws, and left out"));
  nameRows(linesBelow, rowsBelow, _("Line %lld is taken for a note below the draws, and left out"));
}

void Import::nameRows(const std::vector<int64_t>& named, size_t count, const char* format) {
  for (size_t at = 0; at < count && at < named.size() && at < kLinesNamed; ++at) {
    notes.push_back(formatText(format, static_cast<long long>(named[at])));
  }
  if (count > kLinesNamed) {
    const auto more = static_cast<unsigned long>(count - kLinesNamed);
    notes.push_back(formatText(ngettext("And %lu more line so, left out too", "And %lu more lines so, left out too",
                                        more),
                               more));
  }
}

}  // namespace draws::importing
