#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "recio/run_error.h"
#include "recio/statements.h"
#include "recio/unit.h"
#include "tests/support/run_program.h"

namespace recio {
namespace {

using namespace testing_support;

using Bytes = std::vector<uint8_t>;

RecordLayout layoutOf(const Bytes& bytes) { return {bytes.data(), static_cast<int32_t>(bytes.size())}; }

// Both ways of passing values: all with the begin call, or each with its own item call.
enum class Passing { withBegin, oneByOne };

void writeStatement(UnitDesignator unit, const Bytes& layout, const std::vector<OutputItem>& values,
                    Passing passing) {
  if (passing == Passing::oneByOne || values.empty()) {
    beginWrite(unit, layoutOf(layout));
    for (const OutputItem& value : values) writeItem(value);
  } else {
    // The begin call takes a fixed list; the rows pass at most five items.
    const OutputItem* v = values.data();
    switch (values.size()) {
      case 1: beginWrite(unit, layoutOf(layout), {v[0]}); break;
      case 2: beginWrite(unit, layoutOf(layout), {v[0], v[1]}); break;
      case 3: beginWrite(unit, layoutOf(layout), {v[0], v[1], v[2]}); break;
      case 4: beginWrite(unit, layoutOf(layout), {v[0], v[1], v[2], v[3]}); break;
      default: beginWrite(unit, layoutOf(layout), {v[0], v[1], v[2], v[3], v[4]}); break;
    }
  }
  endWrite();
}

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

RunOptions stdoutOnDevFull() {
  RunOptions options;
  options.stdoutToDevFull = true;
  return options;
}

RunOptions stdoutReaderGone() {
  RunOptions options;
  options.closeStdoutReader = true;
  return options;
}

const float kPercentages[] = {0.0f, 4.1666665f, 4.1666665f, 4.1666665f, 8.333333f,
                              12.5f, 12.5f, 16.666666f, 16.666666f, 20.833334f};
const int32_t kOneToFive[] = {1, 2, 3, 4, 5};

TEST(WriterTest, LayoutWalksOnAFileAndOnTheConsole) {
  const struct {
    const char* what;
    Bytes layout;
    std::vector<OutputItem> values;
    std::string file;
    std::string console;  // standard output, the final line end of closing included
  } cases[] = {
      {"leading and trailing record breaks",
       {0x12, 0x5D, 5, 0x22, 3, 'a', 'b', 'c', 0x12, 0x1E, 0, 0},
       {},
       "\r\n     abc\r\n\r\n",
       "\r\n    abc\r\n\r\n"},
      {"a record break alone",
       {0x12, 0x1E, 0, 0},
       {},
       "\r\n\r\n",
       "\r\n\r\n"},
      {"skips with no text after them",
       {0x5D, 5, 0x12, 0x22, 2, 'x', 'y', 0x5D, 3, 0x1E, 0, 0},
       {},
       "\r\nxy\r\n",
       "\r\ny\r\n"},
      {"five values into ten fields",
       {0x12, 0x5D, 5, 0x22, 2, 'T', ':', 0x68, 10, 3, 0x1E, 11, 0},
       {2, 3, 1, 4, 0},
       "\r\n     T:  2  3  1  4  0\r\n",
       "\r\n    T:  2  3  1  4  0\r\n"},
      {"more values than fields: the layout starts again on a new record",
       {0x5D, 2, 0x48, 3, 0x22, 1, ';', 0x48, 2, 0x1E, 10, 0},
       {integerArray(kOneToFive, 5)},
       "    1; 2\r\n    3; 4\r\n    5;\r\n",
       "   1; 2\r\n   3; 4\r\n   5;\r\n"},
      {"ten reals, then the literal in the same record",
       {0x12, 0x5D, 5, 0xAB, 10, 5, 1, 0x22, 2, ' ', '%', 0x1E, 12, 0},
       {realArray(kPercentages, 10)},
       "\r\n        .0  4.2  4.2  4.2  8.3 12.5 12.5 16.7 16.7 20.8 %\r\n",
       "\r\n       .0  4.2  4.2  4.2  8.3 12.5 12.5 16.7 16.7 20.8 %\r\n"},
      {"no values: the texts up to the first field, not the skip before it",
       {0x22, 2, 'a', 'b', 0x5D, 4, 0x48, 3, 0x22, 1, 'c', 0x1E, 12, 0},
       {integerArray(kOneToFive, 0)},
       "ab\r\n",
       "b\r\n"},
      {"a field too narrow shows asterisks",
       {0x48, 2, 0x48, 2, 0x1E, 5, 0},
       {7, -5, 100, 0},
       " 7-5\r\n** 0\r\n",
       "7-5\r\n* 0\r\n"},
  };
  for (const auto& row : cases) {
    for (const Passing passing : {Passing::withBegin, Passing::oneByOne}) {
      ScratchDir dir;
      dir.write(kFileName, "");
      const RunResult onFile =
          runWithFile(dir, [&] { writeStatement(unitNumbered(3), row.layout, row.values, passing); });
      EXPECT_EQ(onFile.exitCode, 0) << row.what << onFile.err;
      EXPECT_EQ(showBytes(dir.read(kFileName)), showBytes(row.file)) << row.what;
      EXPECT_EQ(onFile.out, "") << row.what;

      const RunResult onConsole =
          runWithFile(dir, [&] { writeStatement(kConsole, row.layout, row.values, passing); });
      EXPECT_EQ(onConsole.exitCode, 0) << row.what << onConsole.err;
      EXPECT_EQ(showBytes(onConsole.out), showBytes(row.console)) << row.what;
    }
  }
}

TEST(WriterTest, ConsoleLineControlCharacters) {
  const Bytes controlled[] = {
      {0x22, 3, '0', 'a', 'b', 0x1E, 0, 0}, {0x22, 3, '+', 'c', 'd', 0x1E, 0, 0},
      {0x22, 3, '1', 'e', 'f', 0x1E, 0, 0}, {0x22, 3, '0', 'g', 'h', 0x1E, 0, 0},
      {0x22, 3, 'x', 'i', 'j', 0x1E, 0, 0}, {0x22, 3, ' ', 'k', 'l', 0x1E, 0, 0},
  };
  ScratchDir dir;
  dir.write(kFileName, "");
  const RunResult result = runWithFile(dir, [&] {
    for (const Bytes& layout : controlled) writeStatement(kConsole, layout, {}, Passing::withBegin);
  });
  EXPECT_EQ(showBytes(result.out),
            showBytes("\r\nab\rcd\r\n\x0C\x08 \ref\r\n\r\ngh\r\nij\r\nkl\r\n"));
}

TEST(WriterTest, ConsoleRecordLongerThanItsBufferIsWrittenInParts) {
  // 140 characters: a blank, then 131 'a', then a '0' and seven 'b'. Only the
  // first part loses its first character to line control; the '0' that begins
  // the second part is shown.
  Bytes layout = {0x22, 0x7F, 140, 0, 0, 0, ' '};
  layout.insert(layout.end(), 131, 'a');
  layout.push_back('0');
  layout.insert(layout.end(), 7, 'b');
  layout.insert(layout.end(), {0x1E, 0, 0});
  const Bytes shortRecord = {0x22, 2, ' ', 'z', 0x1E, 0, 0};
  ScratchDir dir;
  dir.write(kFileName, "");
  const RunResult result = runWithFile(dir, [&] {
    writeStatement(kConsole, shortRecord, {}, Passing::withBegin);
    writeStatement(kConsole, layout, {}, Passing::withBegin);
    writeStatement(kConsole, layout, {}, Passing::withBegin);
  });
  const std::string record = std::string(131, 'a') + "0" + std::string(7, 'b');
  EXPECT_EQ(showBytes(result.out), showBytes("z\r\n" + record + "\r\n" + record + "\r\n"));
}

TEST(WriterTest, FileRecordsReachTheFileInBlocksAndAtClose) {
  Bytes layout = {0x22, 98};
  for (int at = 0; at < 98; ++at) layout.push_back(static_cast<uint8_t>('A' + at % 26));
  layout.insert(layout.end(), {0x48, 3, 0x1E, 102, 0});
  std::string expected;
  for (int32_t record = 0; record < 25; ++record) {
    expected += std::string(reinterpret_cast<const char*>(layout.data()) + 2, 98);
    const std::string number = std::to_string(record);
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
  EXPECT_EQ(expected.size(), 2575u);
  EXPECT_EQ(dir.read(kFileName), expected);
}

TEST(WriterTest, FailuresEndTheRunWithTheirReport) {
  const float half = 0.5f;
  const struct {
    const char* what;
    Bytes layout;
    OutputItem value;
    const char* fileName;
    RunOptions options;
    UnitDesignator unit;
    std::string out;
    std::string err;
    std::string file;  // what the file holds afterwards (not read for a device)
  } cases[] = {
      {"an integer meets a fixed-point field",
       {0x22, 1, 'a', 0xAB, 1, 5, 1, 0x1E, 8, 0}, OutputItem(3), kFileName, {}, unitNumbered(3), "",
       "\r\nrun-time error F6207: WRITE(out.txt)\r\n- Integer value without an integer field to take it\r\n",
       "a"},
      {"a real meets an integer field",
       {0x48, 3, 0x1E, 2, 0}, realArray(&half, 1), kFileName, {}, unitNumbered(3), "",
       "\r\nrun-time error F6206: WRITE(out.txt)\r\n- Real value without a fixed-point field to take it\r\n",
       ""},
      {"a value left over in a layout without fields",
       {0x22, 1, 'a', 0x1E, 0, 0}, OutputItem(1), kFileName, {}, unitNumbered(3), "",
       "\r\nrun-time error F6207: WRITE(out.txt)\r\n- Integer value without an integer field to take it\r\n",
       "a"},
      {"a full disk when the last block is written at close",
       {0x22, 1, 'a', 0x1E, 0, 0}, integerArray(nullptr, 0), "/dev/full", {}, unitNumbered(3), "",
       "\r\nrun-time error F6422: CLOSE(/dev/full)\r\n- Disk full\r\n", ""},
      {"a full disk under the console",
       {0x22, 2, ' ', 'a', 0x1E, 0, 0}, integerArray(nullptr, 0), kFileName, stdoutOnDevFull(), kConsole, "",
       "\r\nrun-time error F6422: WRITE(CON)\r\n- Disk full\r\n", ""},
      {"a console whose reader has gone",
       {0x22, 2, ' ', 'a', 0x1E, 0, 0}, integerArray(nullptr, 0), kFileName, stdoutReaderGone(), kConsole, "",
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
          beginWrite(row.unit, layoutOf(row.layout), {row.value});
          endWrite();
          finishRun(0);
        },
        options, &dir);
    EXPECT_EQ(result.exitCode, 1) << row.what;
    EXPECT_EQ(result.signal, 0) << row.what;
    EXPECT_EQ(showBytes(result.err), showBytes(row.err)) << row.what;
    EXPECT_EQ(showBytes(result.out), showBytes(row.out)) << row.what;
    EXPECT_EQ(dir.read(kFileName), row.file) << row.what;
  }
}

TEST(WriterTest, AFullDiskDuringAStatementIsReportedOnce) {
  Bytes layout = {0x22, 100};
  layout.resize(102, 'q');
  for (const uint8_t byte : {0x1E, 0, 0}) layout.push_back(byte);
  ScratchDir dir;
  const std::string name = "/dev/full";
  const RunResult result = runInChild([&] {
    createConsole();
    connectUnit(3, name.data(), static_cast<int32_t>(name.size()));
    for (int record = 0; record < 20; ++record) writeStatement(unitNumbered(3), layout, {}, Passing::withBegin);
    finishRun(0);
  });
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(showBytes(result.err), showBytes("\r\nrun-time error F6422: WRITE(/dev/full)\r\n- Disk full\r\n"));
}

}  // namespace
}  // namespace recio
