/*
 * These tests run record layouts through the write statements in a child process and compare the
 * exact bytes that come out. A layout and its values go through writeStatement to unit 3,
 * connected to a scratch file, or to the console. The child then ends with finishRun, which closes
 * the units, so the parent examines the file and the captured output only after the last buffer is
 * written. The failure tests instead expect the run to end early, or at close, with exit code 1
 * and one error report.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "layouts/layout_builder.h"
#include "recio/run_error.h"
#include "recio/statements.h"
#include "recio/unit.h"
#include "tests/support/run_program.h"

namespace recio {
namespace {

using namespace testing_support;
using layouts::LayoutBuilder;
using layouts::storedLayout;
using layouts::TextBytes;

// A text of kLength copies of one character.
template <int32_t kLength>
constexpr TextBytes<kLength> repeated(char character) {
  // The length is both the next write position and the count, so it grows with each stored byte.
  TextBytes<kLength> text;
  for (int32_t at = 0; at < kLength; ++at) text.bytes[text.length++] = static_cast<uint8_t>(character);
  return text;
}

// Both ways of passing values: all with the begin call, or each with its own item call.
enum class Passing { withBegin, oneByOne };

// Both ways of passing must give the same bytes, so a row needs only one expected text for the
// two. An array item counts as one value here, however many elements it has:
// integerArray(kOneToFive, 5) arrives as a list of size 1.
void writeStatement(UnitDesignator unit, const RecordLayout& layout, const std::vector<OutputItem>& values,
                    Passing passing) {
  // An empty list must take this branch under either passing: the switch below has no case for
  // zero, and its default would read v[0] to v[4] from an empty vector.
  if (passing == Passing::oneByOne || values.empty()) {
    beginWrite(unit, layout);
    for (const OutputItem& value : values) writeItem(value);
  } else {
    // The begin call takes a fixed list; the rows pass at most five items.
    const OutputItem* v = values.data();
    // The default stands for exactly five items. A longer row would need a case of its own, since
    // values after the fifth would not be passed on.
    switch (values.size()) {
      case 1: beginWrite(unit, layout, {v[0]}); break;
      case 2: beginWrite(unit, layout, {v[0], v[1]}); break;
      case 3: beginWrite(unit, layout, {v[0], v[1], v[2]}); break;
      case 4: beginWrite(unit, layout, {v[0], v[1], v[2], v[3]}); break;
      default: beginWrite(unit, layout, {v[0], v[1], v[2], v[3], v[4]}); break;
    }
  }
  endWrite();
}

// An array, not a pointer, so that sizeof gives its size: 8 bytes with the terminating zero, hence
// a name length of 7.
constexpr char kFileName[] = "out.txt";

// Runs the statements in a child with "out.txt" connected as unit 3, and ends the
// run normally: every unit closed, exit code 0.
RunResult runWithFile(const ScratchDir& dir, const std::function<void()>& statements,
                      const RunOptions& options = {}) {
  return runInChild(
      [&] {
        createConsole();
        connectUnit(3, kFileName, sizeof kFileName - 1);
        statements();
        finishRun(0);
      },
      options, &dir);
}

// On Linux every write to /dev/full fails as if the disk had no space left, which gives a full
// disk without filling one.
RunOptions stdoutOnDevFull() {
  RunOptions options;
  options.stdoutToDevFull = true;
  return options;
}

// A pipe with no reader refuses the write for a reason other than a full disk, so this leads to
// the other error number, 6421.
RunOptions stdoutReaderGone() {
  RunOptions options;
  options.closeStdoutReader = true;
  return options;
}

// The shares of the counts 0, 1, 1, 1, 2, 3, 3, 4, 4 and 5 in a total of 24. With one decimal they
// show both roundings: 4.1666665 becomes 4.2 and 8.333333 becomes 8.3. Zero appears as .0, without
// a digit before the point.
const float kPercentages[] = {0.0f, 4.1666665f, 4.1666665f, 4.1666665f, 8.333333f,
                              12.5f, 12.5f, 16.666666f, 16.666666f, 20.833334f};
const int32_t kOneToFive[] = {1, 2, 3, 4, 5};

// The console text of a row is its file text with the first character of each non-empty record
// taken as line control: "     abc" loses one blank, "xy" its x and "** 0" an asterisk. In the row
// that starts the layout again, the fifth value fills the first field of a third record. The
// literal after it is still written, and the record ends at the next field, which has no value: "
// 5;".
TEST(WriterTest, LayoutWalksOnAFileAndOnTheConsole) {
  const struct {
    const char* what;
    RecordLayout layout;
    std::vector<OutputItem> values;
    std::string file;
    std::string console;  // standard output, the final line end of closing included
  } cases[] = {
      {"leading and trailing record breaks",
       storedLayout<LayoutBuilder<>{}.recordBreak().skip(5).literal(u8"abc", 3).recordBreak().end()>(),
       {},
       "\r\n     abc\r\n\r\n",
       "\r\n    abc\r\n\r\n"},
      {"a record break alone",
       storedLayout<LayoutBuilder<>{}.recordBreak().end()>(),
       {},
       "\r\n\r\n",
       "\r\n\r\n"},
      {"skips with no text after them",
       storedLayout<LayoutBuilder<>{}.skip(5).recordBreak().literal(u8"xy", 2).skip(3).end()>(),
       {},
       "\r\nxy\r\n",
       "\r\ny\r\n"},
      {"five values into ten fields",
       storedLayout<LayoutBuilder<>{}.recordBreak().skip(5).literal(u8"T:", 2).integerFields(10, 3).end()>(),
       {2, 3, 1, 4, 0},
       "\r\n     T:  2  3  1  4  0\r\n",
       "\r\n    T:  2  3  1  4  0\r\n"},
      {"more values than fields: the layout starts again on a new record",
       storedLayout<LayoutBuilder<>{}.skip(2).integerField(3).literal(u8";", 1).integerField(2).end()>(),
       {integerArray(kOneToFive, 5)},
       "    1; 2\r\n    3; 4\r\n    5;\r\n",
       "   1; 2\r\n   3; 4\r\n   5;\r\n"},
      {"ten reals, then the literal in the same record",
       storedLayout<LayoutBuilder<>{}.recordBreak().skip(5).fixedPointFields(10, 5, 1).literal(u8" %", 2).end()>(),
       {realArray(kPercentages, 10)},
       "\r\n        .0  4.2  4.2  4.2  8.3 12.5 12.5 16.7 16.7 20.8 %\r\n",
       "\r\n       .0  4.2  4.2  4.2  8.3 12.5 12.5 16.7 16.7 20.8 %\r\n"},
      {"no values: the texts up to the first field, not the skip before it",
       storedLayout<LayoutBuilder<>{}.literal(u8"ab", 2).skip(4).integerField(3).literal(u8"c", 1).end()>(),
       {integerArray(kOneToFive, 0)},
       "ab\r\n",
       "b\r\n"},
      {"a field too narrow shows asterisks",
       storedLayout<LayoutBuilder<>{}.integerField(2).integerField(2).end()>(),
       {7, -5, 100, 0},
       " 7-5\r\n** 0\r\n",
       "7-5\r\n* 0\r\n"},
  };
  for (const auto& row : cases) {
    for (const Passing passing : {Passing::withBegin, Passing::oneByOne}) {
      // A new directory for each way of passing, so that the second cannot match on bytes left by
      // the first.
      ScratchDir dir;
      dir.write(kFileName, "");
      const RunResult onFile =
          runWithFile(dir, [&] { writeStatement(unitNumbered(3), row.layout, row.values, passing); });
      EXPECT_EQ(onFile.exitCode, 0) << row.what << onFile.err;
      EXPECT_EQ(showBytes(dir.read(kFileName)), showBytes(row.file)) << row.what;
      // A run that writes only to the file leaves the console empty: closing it adds no line end
      // when no line is open.
      EXPECT_EQ(onFile.out, "") << row.what;

      const RunResult onConsole =
          runWithFile(dir, [&] { writeStatement(kConsole, row.layout, row.values, passing); });
      EXPECT_EQ(onConsole.exitCode, 0) << row.what << onConsole.err;
      EXPECT_EQ(showBytes(onConsole.out), showBytes(row.console)) << row.what;
    }
  }
}

// Each record's control acts before its text, so the line end after a record comes with the next
// one or at close. '0' ends the open line and adds an empty one, but the first record finds no
// open line and gives a single CR LF. '+' returns to the start of the line with a CR alone. '1'
// ends the line and sends a form feed, a backspace, a blank and a CR. The unknown 'x' acts like a
// blank.
TEST(WriterTest, ConsoleLineControlCharacters) {
  const RecordLayout controlled[] = {
      storedLayout<LayoutBuilder<>{}.literal(u8"0ab", 3).end()>(),
      storedLayout<LayoutBuilder<>{}.literal(u8"+cd", 3).end()>(),
      storedLayout<LayoutBuilder<>{}.literal(u8"1ef", 3).end()>(),
      storedLayout<LayoutBuilder<>{}.literal(u8"0gh", 3).end()>(),
      storedLayout<LayoutBuilder<>{}.literal(u8"xij", 3).end()>(),
      storedLayout<LayoutBuilder<>{}.literal(u8" kl", 3).end()>(),
  };
  ScratchDir dir;
  dir.write(kFileName, "");
  // All six records share one run because each control depends on the line that the record before
  // it left open.
  const RunResult result = runWithFile(dir, [&] {
    for (const RecordLayout& layout : controlled) writeStatement(kConsole, layout, {}, Passing::withBegin);
  });
  EXPECT_EQ(showBytes(result.out),
            showBytes("\r\nab\rcd\r\n\x0C\x08 \ref\r\n\r\ngh\r\nij\r\nkl\r\n"));
}

TEST(WriterTest, ConsoleRecordLongerThanItsBufferIsWrittenInParts) {
  // 140 characters: a blank, then 131 'a', then a '0' and seven 'b'. Only the
  // first part loses its first character to line control; the '0' that begins
  // the second part is shown.
  constexpr RecordLayout layout = storedLayout<
      LayoutBuilder<>{}.literal(u8" ", 1).literal(repeated<131>('a'), 131).literal(u8"0", 1).literal(repeated<7>('b'), 7).end()>();
  constexpr RecordLayout shortRecord = storedLayout<LayoutBuilder<>{}.literal(u8" z", 2).end()>();
  ScratchDir dir;
  dir.write(kFileName, "");
  // The short record leaves a line open, so the long one must end that line first. The second long
  // record shows that line control applies again after a record written in parts: its leading
  // blank is removed like the first one's.
  const RunResult result = runWithFile(dir, [&] {
    writeStatement(kConsole, shortRecord, {}, Passing::withBegin);
    writeStatement(kConsole, layout, {}, Passing::withBegin);
    writeStatement(kConsole, layout, {}, Passing::withBegin);
  });
  // 139 of the 140 characters remain, since only the leading blank is taken as line control.
  const std::string record = std::string(131, 'a') + "0" + std::string(7, 'b');
  EXPECT_EQ(showBytes(result.out), showBytes("z\r\n" + record + "\r\n" + record + "\r\n"));
}

// Each record is 98 letters, a three-place number and CR LF, 103 bytes, so 25 records make 2575.
// The differing numbers would reveal a block that is lost, repeated or out of order.
TEST(WriterTest, FileRecordsReachTheFileInBlocksAndAtClose) {
  constexpr RecordLayout layout = storedLayout<LayoutBuilder<>{}
                                                   .literal(u8"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26)
                                                   .literal(u8"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26)
                                                   .literal(u8"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26)
                                                   .literal(u8"ABCDEFGHIJKLMNOPQRST", 20)
                                                   .integerField(3)
                                                   .end()>();
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string text = alphabet + alphabet + alphabet + alphabet.substr(0, 20);
  std::string expected;
  for (int32_t record = 0; record < 25; ++record) {
    expected += text;
    const std::string number = std::to_string(record);
    // Right-aligns the number as the field does: 7 gets two blanks, 24 gets one. The count stays
    // positive because the records end at 24.
    expected.append(3 - number.size(), ' ');
    expected += number;
    expected += "\r\n";
  }
  ScratchDir dir;
  dir.write(kFileName, "");
  const RunResult result = runWithFile(dir, [&] {
    for (int32_t record = 0; record < 25; ++record) writeStatement(unitNumbered(3), layout, {record}, Passing::withBegin);
  });
  EXPECT_EQ(result.exitCode, 0);
  // Checks the expected text itself, so that a slip in building it is not mistaken for a writer
  // error.
  EXPECT_EQ(expected.size(), 2575u);
  EXPECT_EQ(dir.read(kFileName), expected);
}

TEST(WriterTest, FailuresEndTheRunWithTheirReport) {
  const float half = 0.5f;
  const struct {
    const char* what;
    RecordLayout layout;
    // Every row passes exactly one item. Rows that need no value pass an integer array of length
    // 0, which lets one begin call serve them all.
    OutputItem value;
    const char* fileName;
    RunOptions options;
    UnitDesignator unit;
    std::string out;
    std::string err;
    // Text placed before the failing field still reaches the file, without a line end: "a" for the
    // rows whose layout starts with that literal.
    std::string file;  // what the file holds afterwards (not read for a device)
  } cases[] = {
      {"an integer meets a fixed-point field",
       storedLayout<LayoutBuilder<>{}.literal(u8"a", 1).fixedPointFields(1, 5, 1).end()>(), OutputItem(3), kFileName, {}, unitNumbered(3), "",
       "\r\nrun-time error F6207: WRITE(out.txt)\r\n- Integer value without an integer field to take it\r\n",
       "a"},
      {"a real meets an integer field",
       storedLayout<LayoutBuilder<>{}.integerField(3).end()>(), realArray(&half, 1), kFileName, {}, unitNumbered(3), "",
       "\r\nrun-time error F6206: WRITE(out.txt)\r\n- Real value without a fixed-point field to take it\r\n",
       ""},
      {"a value left over in a layout without fields",
       storedLayout<LayoutBuilder<>{}.literal(u8"a", 1).end()>(), OutputItem(1), kFileName, {}, unitNumbered(3), "",
       "\r\nrun-time error F6207: WRITE(out.txt)\r\n- Integer value without an integer field to take it\r\n",
       "a"},
      {"a full disk when the last block is written at close",
       storedLayout<LayoutBuilder<>{}.literal(u8"a", 1).end()>(), integerArray(nullptr, 0), "/dev/full", {}, unitNumbered(3), "",
       "\r\nrun-time error F6422: CLOSE(/dev/full)\r\n- Disk full\r\n", ""},
      {"a full disk under the console",
       storedLayout<LayoutBuilder<>{}.literal(u8" a", 2).end()>(), integerArray(nullptr, 0), kFileName, stdoutOnDevFull(), kConsole, "",
       "\r\nrun-time error F6422: WRITE(CON)\r\n- Disk full\r\n", ""},
      {"a console whose reader has gone",
       storedLayout<LayoutBuilder<>{}.literal(u8" a", 2).end()>(), integerArray(nullptr, 0), kFileName, stdoutReaderGone(), kConsole, "",
       "\r\nrun-time error F6421: WRITE(CON)\r\n- Write refused by the system\r\n", ""},
  };
  for (const auto& row : cases) {
    ScratchDir dir;
    dir.write(kFileName, "");
    const std::string name = row.fileName;
    RunOptions options = row.options;
    // The program ignores a vanished reader; the child runner restores the default.
    const RunResult result = runInChild(
        [&] {
          platform::startProcess();
          createConsole();
          connectUnit(3, name.data(), static_cast<int32_t>(name.size()));
          beginWrite(row.unit, row.layout, {row.value});
          endWrite();
          // The row with /dev/full as its file gets this far: its short record stays in the buffer
          // through the statement, so the refusal comes at close and the report names CLOSE, not
          // WRITE.
          finishRun(0);
        },
        options, &dir);
    EXPECT_EQ(result.exitCode, 1) << row.what;
    // No signal means that the child ended through its own exit. With the default handling of a
    // vanished reader, the last row would be killed by SIGPIPE before it could report.
    EXPECT_EQ(result.signal, 0) << row.what;
    EXPECT_EQ(showBytes(result.err), showBytes(row.err)) << row.what;
    EXPECT_EQ(showBytes(result.out), showBytes(row.out)) << row.what;
    // This reads out.txt in every row. Where the statement goes to /dev/full or the console, it is
    // still the empty file made above.
    EXPECT_EQ(dir.read(kFileName), row.file) << row.what;
  }
}

// Twenty records of 102 bytes, 2040 in all, overfill the buffer while statements are still
// running, so here the report names WRITE.
TEST(WriterTest, AFullDiskDuringAStatementIsReportedOnce) {
  constexpr RecordLayout layout = storedLayout<LayoutBuilder<>{}.literal(repeated<100>('q'), 100).end()>();
  ScratchDir dir;
  const std::string name = "/dev/full";
  const RunResult result = runInChild([&] {
    createConsole();
    connectUnit(3, name.data(), static_cast<int32_t>(name.size()));
    for (int record = 0; record < 20; ++record) writeStatement(unitNumbered(3), layout, {}, Passing::withBegin);
    finishRun(0);
  });
  EXPECT_EQ(result.exitCode, 1);
  // The whole error output is compared, so a second report from closing the same unit would fail
  // the test.
  EXPECT_EQ(showBytes(result.err), showBytes("\r\nrun-time error F6422: WRITE(/dev/full)\r\n- Disk full\r\n"));
}

}  // namespace
}  // namespace recio
