// The state of one import: a plain record that every step reaches the same
// way, holding the options as read, what the first reading of the source
// learnt, the shape chosen from that, and the draws taken.
//
// Its steps lie a file each: import_rows.cpp reads the rows (which are
// draws, what their columns hold, their records), import_shape.cpp chooses
// the columns, import_draws.cpp takes the draws and judges them, and
// import_summary.cpp says what was written; import.cpp runs them in turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "draws/import/column_facts.h"
#include "draws/import/columns.h"
#include "draws/import/dates.h"
#include "draws/delimited_source.h"
#include "draws/import/import.h"
#include "draws/import/line_problems.h"

namespace draws::importing {

// lottery-digits' report file, made empty beside the draws file where none is.
constexpr char kReportName[] = "Rezult.txt";

// The columns chosen, by position from 0 (-1: none), and how the dates read.
struct Shape {
  int32_t drawColumn = -1;
  int32_t dateColumn = -1;
  std::vector<int32_t> numberColumns;
  DateOrder dateOrder = DateOrder::unknown;
};

// How a step ended: go on, the source refused, or a usage error.
enum class Outcome : uint8_t { fine, refused, usage };

struct Import {
  const ImportOptions* options;
  std::string sourceName;  // as messages show it
  std::string outputName;
  int32_t numbers;
  int32_t pool;
  char separator;
  std::vector<ColumnRef> drawRef;
  std::vector<ColumnRef> numberRefs;
  std::vector<ColumnRef> dateRef;
  DateOrder dateOrder;
  // The first reading of the source: which rows are the draws, the header
  // above them, and what each column holds. Only what that takes is kept, so
  // that memory does not grow with the source (the draws aside).
  static constexpr size_t kNoRow = SIZE_MAX;
  static constexpr size_t kLinesNamed = 5;  // of a title or the notes below the draws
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
  // The second reading, where the records cannot give the draws.
  size_t rowsTaken = 0;
  std::vector<std::string> header;
  std::vector<ColumnFacts> facts;
  Shape shape;
  Problems problems;
  std::vector<std::string> notes;
  std::string bonusNote;
  // The draws, compactly.
  std::vector<uint64_t> drawNumbers;
  std::vector<uint8_t> drawn;
  std::vector<int32_t> dates;
  std::vector<int64_t> lines;
  std::vector<uint64_t> found;
  std::vector<uint64_t> values;

  // ---- the records of the draw rows
  //
  // The first reading keeps each draw row as a short record (its line, and of
  // each field whether it is empty, a date, or digits alone and their value),
  // so that once the columns are chosen the draws are taken from the records,
  // not from a second reading of the source. A record holds no words: where a
  // draw row holds anything else, or another row stands among the draws, or a
  // row would be refused with the text of a field (a date where the draw
  // number stands, say), the source is read again as it was (rows are kept by
  // neither reading). Records grow with the draws alone: a source with a row
  // of more than kMostFieldsRecorded fields, or whose record would be longer
  // than kLongestRecord, is read again too.
  static constexpr uint64_t kEmptyField = 0;
  static constexpr uint64_t kDateField = 1;
  static constexpr uint64_t kFirstValue = 2;  // the code of the value 0
  static constexpr size_t kMostDigits = 18;   // no overflow in 64 bits
  static constexpr size_t kMostFieldsRecorded = 256;
  static constexpr size_t kLongestRecord = 512;  // bytes, its dates included
  bool recording = true;
  // The records in blocks, each let go as soon as its draws are taken, so
  // that the records and the draws taken from them are not both whole at once.
  static constexpr size_t kRecordBlock = 1 << 20;
  struct RecordBlock {
    std::unique_ptr<uint8_t[]> bytes;
    size_t used;
  };
  std::vector<RecordBlock> records;
  std::vector<DateReading> recordedDates;
  int64_t lastRecordedLine = 0;
  std::vector<uint64_t> codes;  // of the row under way, a field each
  std::vector<DateReading> rowDates;

  // The first reading (import_rows.cpp): which rows are draws, what their
  // columns hold, and their records.
  bool scan(const SourceRow& row);
  bool classify(Fields fields);
  void learnPlainRow(Fields fields, int64_t line);
  void stopRecording();
  bool takeRecorded();
  void forgetDraws();
  void findHeader();
  void nameRows(const std::vector<int64_t>& named, size_t count, const char* format);

  // The shape (import_shape.cpp): which columns hold the draw number, the
  // numbers and the dates.
  std::string columnLabel(int32_t index) const;
  bool resolveOne(const std::vector<ColumnRef>& refs, const char* option, int32_t& index);
  bool resolve(const std::vector<ColumnRef>& refs, const char* option, std::vector<int32_t>& indices);
  void listColumns(const std::vector<int32_t>& columns) const;
  std::string commandFor(int32_t draw, const std::vector<int32_t>& numberColumns, int32_t date) const;
  std::vector<int32_t> likeliestNumbers(const std::vector<int32_t>& candidates) const;
  Outcome ambiguous(const std::string& why, const std::vector<int32_t>& columns, int32_t draw,
                    const std::vector<int32_t>& numberColumns, int32_t date) const;
  Outcome chooseDateColumn();
  Outcome chooseDateOrder();
  int32_t namedDate() const;
  bool taken(int32_t column) const;
  Outcome chooseColumns();

  // The draws (import_draws.cpp): taken from the rows, and each judged.
  void badLine(int64_t line, LineProblem kind, std::string text);
  void takeDraw(const SourceRow& row);
  void judgeDraw(int64_t line, int32_t fieldOfMost, uint64_t drawNumber, int32_t date);
  bool take(const SourceRow& row);
  void printProblems() const;
};

// Column positions as a command line lists them (import_shape.cpp): 1-3,5.
std::string positions(const std::vector<int32_t>& columns);

// What was written, and how, once the draws file is made (import_summary.cpp).
void printSummary(const Import& import, const std::vector<uint32_t>& order, bool reportMade);

}  // namespace draws::importing
