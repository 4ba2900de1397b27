// The state of one import, in the parts its steps hand on: what the command
// line asks (Request), what the first reading of the source learnt (Survey),
// the columns chosen from that (Shape), and the draws taken (TakenDraws).
// Each step reads the parts made before it and makes its own: the shape never
// changes what the first reading learnt, and the steps after the draws are
// taken (their order, the repeats) only add to the draws' problems and notes.
// The records the first reading kept are the one part handed on to be used
// up: the draws are taken from them block by block. Where the first rows tell
// the columns, the first reading takes the draws itself as the rows come, by
// the columns they told, and hands on the draws where the shape chosen at the
// end is the same.
//
// Its steps lie a file each: import_rows.cpp reads the rows (which are
// draws, what their columns hold, their records), import_shape.cpp chooses
// the columns, import_draws.cpp takes the draws and judges them,
// import_order.cpp orders them, import_repeats.cpp leaves out the draws given
// twice, and import_summary.cpp says what was written; import.cpp runs them
// in turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "draws/delimited_source.h"
#include "draws/import/column_facts.h"
#include "draws/import/columns.h"
#include "draws/import/dates.h"
#include "draws/import/import_options.h"
#include "draws/import/line_problems.h"
#include "draws/import/row_parts.h"
#include "platform/large_blocks.h"

namespace draws::importing {

// How a step ended: go on, the source refused, or a usage error.
enum class Outcome : uint8_t { fine, refused, usage };

// The command line, its values read: what every step is asked to do.
struct Request {
  const ImportOptions* options;
  std::string sourceName;  // as messages show it
  std::string outputName;
  int32_t numbers;
  int32_t pool;
  std::vector<ColumnRef> drawRef;
  std::vector<ColumnRef> numberRefs;
  std::vector<ColumnRef> dateRef;
  DateOrder dateOrder;
  long sourceBytes = -1;  // the size of the source, where it can tell (not a pipe)
};

// ---- the records of the draw rows
//
// The first reading keeps each draw row as a short record (its line, and of
// each field whether it is empty, a date, or digits alone and their value,
// then the readings of its dates) until the rows tell the columns, so that
// once the columns are chosen the draws are taken from the records, not from
// a second reading of the source. A record holds no words: where a
// draw row holds anything else, or another row stands among the draws, or a
// row would be refused with the text of a field (a date where the draw
// number stands, say), the source is read again as it was (rows are kept by
// neither reading). Records grow with the draws alone: a source with a row
// of more than kMostFieldsRecorded fields, or whose record would be longer
// than kLongestRecord, is read again too.
struct Records {
  static constexpr uint64_t kEmptyField = 0;
  static constexpr uint64_t kDateField = 1;
  static constexpr uint64_t kFirstValue = 2;  // the code of the value 0
  static constexpr size_t kMostDigits = 18;   // no overflow in 64 bits
  static constexpr size_t kMostFieldsRecorded = 256;
  static constexpr size_t kLongestRecord = 512;  // bytes, its dates included
  // The records in blocks, each let go as soon as its draws are taken, so
  // that the records and the draws taken from them are not both whole at once.
  // A large page each, where the system has them: a million dated rows fill
  // some 30 MB of records, and in small pages import took 16,600 page faults;
  // in large ones 9,800, and timed side by side 0.95 of the time.
  static constexpr size_t kRecordBlock = platform::kLargeBlock;
  struct Block {
    std::unique_ptr<uint8_t[], platform::LargeBlockRelease> bytes;
    size_t used;
  };

  bool kept = true;  // false once a row cannot be recorded: the source is read again
  std::vector<Block> blocks;
  int64_t lastLine = 0;

  void stop();
  // The code at a record's byte, at moved past it: seven bits to a byte, low
  // bits first, the top bit set where another byte follows.
  static uint64_t codeAt(const uint8_t* bytes, size_t& at) {
    if (bytes[at] < 0x80) return bytes[at++];
    uint64_t code = 0;
    for (int shift = 0;; shift += 7) {
      const uint8_t byte = bytes[at++];
      code |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if (byte < 0x80) return code;
    }
  }
};

// What the first reading learnt: which rows are the draws, the header above
// them, and what each column holds. Only what that takes is kept, so that
// memory does not grow with the source.
struct Survey {
  static constexpr size_t kNoRow = SIZE_MAX;
  static constexpr size_t kLinesNamed = 5;  // of a title or the notes below the draws
  char separator = ',';
  size_t rows = 0;
  size_t firstDraw = kNoRow;
  size_t endOfDraws = 0;
  size_t firstDrawWidth = 0;
  size_t drawRows = 0;  // rows that look like draws, whose columns the facts are of
  std::vector<std::string> rowAbove;  // the fields of the last row before the draws
  bool rowAboveHoldsNumbers = false;
  std::vector<int64_t> linesAbove;    // the first few rows before the draws
  size_t rowsAbove = 0;
  std::vector<int64_t> linesBelow;    // the first few rows since the last draw
  size_t rowsBelow = 0;
  int64_t notUtf8Line = 0;
  uint8_t notUtf8Byte = 0;
  std::string notUtf8Text;  // the start of the field it stands in
  size_t resultLines = 0;  // draw rows that are a results page's lines: the draw number, the date, the numbers
  std::vector<ColumnFacts> facts;
  // Found once the source is read: the header, and the notes on the rows left out.
  std::vector<std::string> header;
  std::vector<std::string> notes;
};

// The columns chosen, by position from 0 (-1: none), and how the dates read.
struct Shape {
  int32_t drawColumn = -1;
  int32_t dateColumn = -1;
  std::vector<int32_t> numberColumns;
  DateOrder dateOrder = DateOrder::unknown;
  std::vector<std::string> notes;  // what the summary says of how they were chosen

  bool operator==(const Shape&) const = default;
};

// The draws, compactly, and the problems of the rows that gave none.
struct TakenDraws {
  std::vector<uint64_t> drawNumbers;
  std::vector<uint8_t> drawn;  // the numbers of each draw, one after the other
  std::vector<int32_t> dates;
  std::vector<int64_t> lines;
  BadLines problems;
  std::string bonusNote;
  std::vector<std::string> notes;  // on the draws left out as repeats, and the gaps in the draw numbers
  // Of the numbers read, whether any was 0 or repeated within a draw: a game
  // of digits (Pick-3) is told by them, and by a pool of digits.
  bool anyZero = false;
  bool anyRepeat = false;

  void badLine(int64_t line, LineProblem kind, std::string text);
};

// ---- the shape (import_shape.cpp)

// Which columns hold the draw number, the numbers and the dates, and how the
// dates read; a source that can be read in more than one way is refused.
// Quiet, only tried: nothing is said of a source it cannot read.
Outcome chooseShape(const Request& request, const Survey& survey, Shape& shape, bool quiet = false);

// A column as messages show it: its position from 1, and its name where the header gives one.
std::string columnLabel(const std::vector<std::string>& header, int32_t index);

// Column positions as a command line lists them: 1-3,5.
std::string positions(const std::vector<int32_t>& columns);

// ---- the draws (import_draws.cpp)

// Takes the draws from the records, or from a second reading of the source,
// each row by one route, and judges each.
class DrawTaking {
 public:
  DrawTaking(const Request& request, const Survey& survey, const Shape& shape)
      : request_(request), survey_(survey), shape_(shape) {}
  // From the records, each block let go once its draws are taken. False where
  // a row would be refused for what a field says, which the records cannot
  // show: nothing taken is then kept, and the source must be read again.
  bool takeRecorded(Records& records);
  // A plain draw row as the first reading coded it (a record's codes, of each
  // date field which of its dates), taken as it comes; false as above.
  bool takeCoded(int64_t line, std::span<const uint64_t> codes, std::span<const size_t> dateOf,
                 const DateReading* dates);
  // Room for so many draws at once, so that no vector of them is copied to a
  // larger one.
  void reserveDraws(size_t draws);
  // The second reading: a row at a time, every row of the source.
  bool take(const SourceRow& row);
  size_t rowsTaken() const { return rowsTaken_; }
  TakenDraws& draws() { return draws_; }

 private:
  // The one route from a row to a draw, for a row of either kind: a record,
  // or the fields of a row read again (import_draws.cpp).
  template <class Row>
  bool takeDraw(const Row& row);
  template <class Row>
  bool takeSoundDraw(const Row& row);
  void judgeDraw(int64_t line, int32_t fieldOfMost, uint64_t drawNumber, int32_t date);
  // A sound draw kept: its numbers, request.numbers of them, at draw.
  void keepDraw(int64_t line, uint64_t drawNumber, int32_t date, const uint8_t* draw);
  void noteBonus(int64_t line, int32_t fieldOfMost);

  const Request& request_;
  const Survey& survey_;
  const Shape& shape_;
  TakenDraws draws_;
  size_t rowsTaken_ = 0;
  RowParts parts_;
  std::vector<uint64_t> found_;
  std::vector<uint64_t> values_;
  std::vector<uint64_t> codes_;
  std::vector<size_t> dateOf_;
  std::vector<DateReading> dates_;  // of the record under way
};

// ---- the first reading (import_rows.cpp)

// Reads each row as it comes into a Survey: which rows are draws and what
// their columns hold; and takes the draw rows' draws. Those of the first
// rows are kept as records; once the rows so far tell the columns, those
// draws are taken, and each later row's as it comes, with no record. The
// whole source tells the columns at the end: where they are others, the
// source is read again.
class FirstReading {
 public:
  // The columns are first tried after settlingRows draw rows, and again at
  // twice as many each time the rows so far cannot tell them.
  static constexpr size_t kSettlingRows = 1000;
  explicit FirstReading(const Request& request, size_t settlingRows = kSettlingRows);
  bool scan(const SourceRow& row);
  // The header and the notes on the rows left out, once every row is read.
  Survey finish(char separator);
  const Survey& survey() const { return survey_; }
  // Once the source is read, the records of the draw rows not yet taken.
  Records& records() { return records_; }
  // Once the shape is chosen: whether the draws were taken as the rows came,
  // by the columns chosen and under the same header, into draws. Otherwise
  // the records are let go, where there are none of the rows since: the
  // source is then read again.
  bool tookDraws(const Survey& survey, const Shape& shape, TakenDraws& draws);

 private:
  bool classify(Fields fields);
  void checkUtf8(Fields fields, int64_t line, bool plain);
  void learnPlainRow(Fields fields, int64_t line);
  void keepRecord(size_t count, int64_t line);
  void trySettling(char separator);
  void stopRecording();
  void nameRows(const std::vector<int64_t>& named, size_t count, const char* format);

  const Request& request_;
  Survey survey_;
  Records records_;
  RowParts parts_;
  std::vector<uint64_t> codes_;  // of the row under way, a field each
  std::vector<size_t> dateOf_;   // of its date fields, which of its dates
  std::vector<DateReading> rowDates_;
  bool rowDatesMayBeWords_ = false;  // a date of the row is written otherwise than 2026-12-19
  std::vector<uint64_t> values_;
  // The columns as the rows so far told them, and the draws taken by them.
  size_t settleAt_;
  int64_t rowBytes_ = 0;  // of the draw rows so far, their fields and a separator after each
  std::unique_ptr<Survey> settledSurvey_;
  std::unique_ptr<Shape> settledShape_;
  std::unique_ptr<DrawTaking> early_;
};

// ---- the order (import_order.cpp)

// What told the order of the source's draws.
enum class OrderTold : uint8_t { dates, drawNumbers, option };

struct DrawOrder {
  std::vector<uint32_t> newestFirst;  // the draws, the newest first
  OrderTold told = OrderTold::option;
  bool risingSource = false;  // the source runs from the oldest draw to the newest
};

// Which way the source runs (by its dates, else its draw numbers, else as the
// option says) and the draws in order, the newest first. Refused (and said)
// where none tells it or the option says the other; the dates out of that
// order, or after today, are added to the problems.
Outcome orderDraws(const Request& request, const Shape& shape, TakenDraws& draws, DrawOrder& order);

// ---- the repeats (import_repeats.cpp)

// A draw given twice (the same draw number, or without draw numbers the same
// date, and the same numbers in any order) left out of the order, with a note
// naming both lines; the same draw number with other numbers a problem; the
// gaps in the draw numbers noted.
void leaveOutRepeats(const Request& request, const Shape& shape, TakenDraws& draws, DrawOrder& order);

// The bad lines of the rows, each named by its line, to standard error.
void printBadLines(const Request& request, const BadLines& problems);

// ---- the summary (import_summary.cpp)

// What was written, and how, once the draws file is made.
void printSummary(const Request& request, const Survey& survey, const Shape& shape, const TakenDraws& draws,
                  const DrawOrder& order, bool reportMade);

}  // namespace draws::importing
