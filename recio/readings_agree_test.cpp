// The program's readings of integers set beside a plain reading of the rules
// (tests/support/plain_reading.h) on random input: the conversion of a text,
// the fields of a record in memory, a header and a draw line read from a file
// through the record reader, and a typed line read free-form. Each run of the
// services ends in this process, so that a random input that ends the run is
// compared by its error number as well.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "layouts/layouts.h"
#include "recio/input_editing.h"
#include "recio/run_state.h"
#include "recio/statements.h"
#include "recio/unit.h"
#include "tests/support/plain_reading.h"
#include "tests/support/run_program.h"

namespace recio {
namespace {

using testing_support::ScratchDir;
using testing_support::showBytes;

// ---- Random texts

// The bytes that mean something to some rule, each weighted: signs, zeros and
// radix marks at every position, every separator and line end, quotes and
// parentheses, letters of every radix, and bytes that mean nothing.
std::string randomText(std::mt19937& random, size_t length, bool lineEnds) {
  static const std::string kMeaningful = "0000011223456789+-#*,/ \t'()aAfFzZ.xe";
  std::string text;
  for (size_t at = 0; at < length; ++at) {
    const uint32_t pick = random() % 100;
    if (pick < 80) {
      text += kMeaningful[random() % kMeaningful.size()];
    } else if (pick < 85) {
      text += lineEnds ? (random() % 2 ? '\n' : '\r') : '0';
    } else if (pick < 88) {
      text += '\0';
    } else {
      // Any byte but Ctrl-Z, which the keyboard's own rule ends the input at.
      const char byte = static_cast<char>(random() % 256);
      text += byte == '\x1a' || (!lineEnds && (byte == '\r' || byte == '\n')) ? '1' : byte;
    }
  }
  return text;
}

size_t randomLength(std::mt19937& random) {
  const uint32_t pick = random() % 20;
  if (pick == 0) return 0;
  if (pick == 1) return 150 + random() % 400;  // longer than the keyboard's block
  return random() % 12;
}

// ---- One run of the services in this process

std::jmp_buf runEnd;
void backToTheTest(int32_t code) { std::longjmp(runEnd, code + 1); }

// Standard error goes to a file while the runs are made, so that the run-time
// error number of each report can be read back.
struct CapturedReports {
  int saved = dup(2);
  FILE* file = std::tmpfile();
  CapturedReports() { dup2(fileno(file), 2); }
  ~CapturedReports() {
    dup2(saved, 2);
    close(saved);
    std::fclose(file);
  }
  // The number of the report written since the last call, 0 for none.
  int32_t takeErrorNumber() {
    std::string text(512, '\0');
    const ssize_t got = pread(fileno(file), text.data(), text.size(), 0);
    if (ftruncate(fileno(file), 0) != 0 || lseek(fileno(file), 0, SEEK_SET) != 0) {
      ADD_FAILURE() << "the reports' file cannot be emptied";
    }
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    const size_t at = text.find("run-time error F");
    return at == std::string::npos ? 0 : std::stoi(text.substr(at + 16, 4));
  }
};

// The values the targets of a run hold at its end.
std::vector<int32_t> heldValues;

// The tests below run the services with their ends coming back here; each
// leaves them as at the start of a process, so that a later test's end of the
// run ends its process again.
class ReadingsAgree : public ::testing::Test {
 protected:
  void TearDown() override { resetRunState(); }
};

// Runs the statements as one run of the services; whether the run ended
// before they were done.
bool endedEarly(void (*statements)()) {
  if (setjmp(runEnd) != 0) return true;
  statements();
  return false;
}

// ---- The conversion and the fields of a record in memory

TEST_F(ReadingsAgree, TextsConvertAsThePlainReadingSays) {
  std::mt19937 random(20270102);
  std::vector<std::string> texts = {"0-7", "00-5", "0+5", "+0-5", "-0-1", "0#5", "00012", "16#FFFFFFFF",
                                    "-2147483648", "2147483647", "2147483648", "36#1Z", "37#1", "1#0", "#", "+#"};
  for (int round = 0; round < 20000; ++round) texts.push_back(randomText(random, randomLength(random), false));
  for (const std::string& text : texts) {
    const plain_reading::Integer plain = plain_reading::integerOf(text);
    const IntegerRead read = parseInteger(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()));
    ASSERT_EQ(read.error, plain.error) << showBytes(text);
    if (plain.error == 0) {
      ASSERT_EQ(read.value, plain.value) << showBytes(text);
    }
  }
}

TEST_F(ReadingsAgree, FieldsInMemoryConvertAsThePlainReadingSays) {
  std::mt19937 random(1);
  for (int round = 0; round < 20000; ++round) {
    const int32_t width = 1 + static_cast<int32_t>(random() % (round % 10 == 0 ? 300 : 8));
    const int32_t most = 1 + static_cast<int32_t>(random() % 5);
    // A record's data and its line end: the fields never run past it.
    const std::string record = randomText(random, randomLength(random), true) + "\r\n";
    std::vector<int32_t> values(static_cast<size_t>(most), -99);
    const FieldsConverted converted = convertFields(reinterpret_cast<const uint8_t*>(record.data()),
                                                    static_cast<int32_t>(record.size()), width, most, values.data());
    const plain_reading::Fields plain =
        plain_reading::fieldsOf(record, std::vector<int32_t>(static_cast<size_t>(most), 0),
                                std::vector<int32_t>(static_cast<size_t>(most), width));
    const std::string where = showBytes(record) + " width " + std::to_string(width);
    // A field that ends early ends the conversion there; the fields after it
    // read as the empty fields they are.
    const size_t count = static_cast<size_t>(converted.count);
    ASSERT_LE(count, plain.values.size()) << where;
    values.resize(count);
    ASSERT_EQ(values, std::vector<int32_t>(plain.values.begin(), plain.values.begin() + static_cast<long>(count)))
        << where;
    if (converted.end == FieldsEnd::error) {
      ASSERT_EQ(count, plain.values.size()) << where;
      ASSERT_EQ(converted.error, plain.error) << where;
    }
    if (converted.end == FieldsEnd::all) {
      ASSERT_EQ(count, static_cast<size_t>(most)) << where;
      ASSERT_EQ(plain.error, 0) << where;
    }
  }
}

// ---- The draws file through the record reader

int32_t digitTargets;
std::string drawsName;

void readHeaderAndDrawLine() {
  heldValues.assign(static_cast<size_t>(3 + digitTargets), -1);
  connectUnit(1, drawsName.data(), static_cast<int32_t>(drawsName.size()));
  beginRead(unitNumbered(1), layouts::HeaderInLayout, {&heldValues[0], &heldValues[1]});
  endRead();
  beginRead(unitNumbered(1), layouts::DrawInLayout, {&heldValues[2]});
  for (int32_t digit = 0; digit < digitTargets; ++digit) readItem(&heldValues[3 + static_cast<size_t>(digit)]);
  endRead();
  // The statement after it starts on the line after the draw line.
  int32_t next = -1;
  beginRead(unitNumbered(1), layouts::HeaderInLayout, {&next});
  endRead();
  heldValues.push_back(next);
  closeAllUnits();
}

TEST_F(ReadingsAgree, AHeaderAndADrawLineReadAsThePlainReadingSays) {
  std::mt19937 random(2);
  ScratchDir dir;
  drawsName = dir.file("Tyraji.txt");
  CapturedReports reports;
  for (int round = 0; round < 3000; ++round) {
    // The header's line is long now and then, so that the draw line starts
    // anywhere in the file's first block and runs over its end.
    std::string header = randomText(random, random() % 3 == 0 ? 1000 + random() % 30 : random() % 8, false);
    const std::string draw = randomText(random, random() % 4 == 0 ? 40 + random() % 20 : random() % 16, false);
    const std::string end = random() % 2 ? "\r\n" : "\n";
    digitTargets = static_cast<int32_t>(random() % 41);
    dir.write("Tyraji.txt", header + end + draw + end + "17" + end);

    restartServices(backToTheTest);
    const bool ended = endedEarly(readHeaderAndDrawLine);
    const int32_t error = reports.takeErrorNumber();

    std::vector<int32_t> expected = {-1, -1, -1};
    expected.resize(static_cast<size_t>(3 + digitTargets), -1);
    const plain_reading::Fields plainHeader = plain_reading::fieldsOf(header + end, {0, 0}, {2, 3});
    int32_t plainError = plainHeader.error;
    for (size_t at = 0; at < plainHeader.values.size(); ++at) expected[at] = plainHeader.values[at];
    if (plainError == 0) {
      std::vector<int32_t> skips = {0, 2};
      std::vector<int32_t> widths = {4, 1};
      skips.resize(static_cast<size_t>(1 + digitTargets), 0);
      widths.resize(static_cast<size_t>(1 + digitTargets), 1);
      const plain_reading::Fields plainDraw = plain_reading::fieldsOf(draw + end, skips, widths);
      plainError = plainDraw.error;
      for (size_t at = 0; at < plainDraw.values.size(); ++at) expected[2 + at] = plainDraw.values[at];
      if (plainError == 0) expected.push_back(17);
    }
    const std::string where = showBytes(header + end + draw + end) + " with " + std::to_string(digitTargets) +
                              " digit targets";
    ASSERT_EQ(ended, plainError != 0) << where;
    ASSERT_EQ(error, plainError) << where;
    ASSERT_EQ(heldValues, expected) << where;
  }
}

// The texts that a typed line refuses, read by the field rule instead: the
// zeros before a field's value are dropped before the sign is met.
TEST_F(ReadingsAgree, TextsTypedAtTheKeyboardReadAsFieldsByTheFieldRule) {
  struct Row {
    std::string text;
    int32_t drawNumber;  // the first four columns of a draw line
    int32_t drawError;
    int32_t numbersPerDraw;  // the header's two fields: two columns, then three
    int32_t poolSize;
    int32_t headerError;
  };
  const std::vector<Row> rows = {
      {"0-7", -7, 0, 0, 7, 0},
      {"00-5", -5, 0, 0, -5, 0},
      {"0+5", 5, 0, 0, 5, 0},
      {"+0-5", 0, 6101, 0, -5, 0},
      {"-0-1", 0, 6101, 0, -1, 0},
      {"0#5", 5, 0, 0, 5, 0},
      {"00012", 1, 0, 0, 12, 0},
      {"0*5", 0, 6101, 0, 0, 6101},
      {"2*0-1", 0, 6101, 0, 0, 6101},
      {"0-12", -12, 0, 0, 12, 0},
      {"-07", -7, 0, 0, 7, 0},
  };
  ScratchDir dir;
  drawsName = dir.file("Tyraji.txt");
  CapturedReports reports;
  for (const Row& row : rows) {
    // As a header line, then as the draw number of a line under a plain header.
    digitTargets = 0;
    dir.write("Tyraji.txt", row.text + "\r\n 1 10\r\n17\r\n");
    restartServices(backToTheTest);
    endedEarly(readHeaderAndDrawLine);
    EXPECT_EQ(reports.takeErrorNumber(), row.headerError) << row.text;
    if (row.headerError == 0) {
      EXPECT_EQ(heldValues[0], row.numbersPerDraw) << row.text;
      EXPECT_EQ(heldValues[1], row.poolSize) << row.text;
    }
    dir.write("Tyraji.txt", " 1 10\r\n" + row.text + "\r\n17\r\n");
    restartServices(backToTheTest);
    endedEarly(readHeaderAndDrawLine);
    EXPECT_EQ(reports.takeErrorNumber(), row.drawError) << row.text;
    if (row.drawError == 0) {
      EXPECT_EQ(heldValues[2], row.drawNumber) << row.text;
    }
  }
}

// ---- A typed line read free-form

int32_t typedTargets;

void readTypedValuesTwice() {
  heldValues.assign(static_cast<size_t>(typedTargets), -1);
  beginRead(kConsole, kFreeForm);
  for (int32_t& value : heldValues) readItem(&value);
  endRead();
  // The next statement starts where this one left the input.
  heldValues.push_back(-1);
  beginRead(kConsole, kFreeForm, {&heldValues.back()});
  endRead();
}

// The console reads its keyboard's bytes from the file, as a redirected
// keyboard does; nothing is written to the screen.
void connectKeyboard(int handle) {
  Unit& console = runState.consoleUnits[0];
  console = Unit{};
  console.handle = handle;
  console.mode = UnitMode::lineControlled;
  console.buffer = runState.consoleBuffers[0];
  console.capacity = kConsoleBufferSize;
  runState.units.consoleInput = &console;
}

std::string randomTypedInput(std::mt19937& random) {
  std::string input;
  const uint32_t lines = random() % 4;
  for (uint32_t line = 0; line <= lines; ++line) {
    input += randomText(random, randomLength(random), false);
    if (line < lines || random() % 4 != 0) input += random() % 2 ? "\r\n" : "\n";
  }
  return input;
}

TEST_F(ReadingsAgree, TypedLinesReadAsThePlainReadingSays) {
  std::mt19937 random(3);
  ScratchDir dir;
  const std::string name = dir.file("typed");
  CapturedReports reports;
  std::vector<std::string> inputs = {"0-7\r\n", "00-5\n", "0+5\r\n", "+0-5\r\n", "-0-1\r\n", "0#5\r\n",
                                     "00012\r\n", "0*5\r\n", "2*0-1\r\n", "1*2*5 6\r\n", "2*3*5\r\n",
                                     "2*\r\n7\r\n", "'a''b' 5\r\n", "(1,2)\r\n", "5 , , 6\r\n", ", 4\r\n"};
  for (int round = 0; round < 6000; ++round) inputs.push_back(randomTypedInput(random));
  for (size_t round = 0; round < inputs.size(); ++round) {
    const std::string& input = inputs[round];
    typedTargets = static_cast<int32_t>(round % 4);
    dir.write("typed", input);
    const int handle = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(handle, 0);
    restartServices(backToTheTest);
    connectKeyboard(handle);
    const bool ended = endedEarly(readTypedValuesTwice);
    close(handle);
    const int32_t error = reports.takeErrorNumber();

    const plain_reading::FreeForm first =
        plain_reading::freeFormOf(input, std::vector<int32_t>(static_cast<size_t>(typedTargets), -1));
    std::vector<int32_t> expected = first.targets;
    int32_t plainError = first.error;
    if (plainError == 0) {
      const plain_reading::FreeForm second = plain_reading::freeFormOf(input.substr(std::min(first.next, input.size())), {-1});
      expected.push_back(second.targets[0]);
      plainError = second.error;
    }
    const std::string where = showBytes(input) + " with " + std::to_string(typedTargets) + " targets";
    ASSERT_EQ(ended, plainError != 0) << where;
    ASSERT_EQ(error, plainError) << where;
    ASSERT_EQ(heldValues, expected) << where;
  }
}

}  // namespace
}  // namespace recio
