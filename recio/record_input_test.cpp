// The block and record rules of input, met through the bytes that a unit hands
// out: what the file or the redirected console holds comes out as data, a held
// Ctrl-Z / NUL run proves to be data or filler, and the end of the input ends
// the run. The end never returns, so each case runs in a child of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "recio/record_input.h"
#include "recio/run_error.h"
#include "recio/run_state.h"
#include "recio/statements.h"
#include "tests/support/expected_texts.h"
#include "tests/support/run_program.h"

namespace recio {
namespace {

using namespace testing_support;

// Hands every byte the unit gives to standard output, until the end of the
// input ends the run.
[[noreturn]] void deliverAll(Unit& unit) {
  beginStatement(StatementKind::input, &unit);
  for (;;) {
    const uint8_t byte = nextInputByte(unit);
    if (write(1, &byte, 1) != 1) _exit(202);
  }
}

// Every byte of "Tyraji.txt", handed out in a child whose current directory is dir.
RunResult deliverFile(const ScratchDir& dir) {
  return runInChild(
      [] {
        connectUnit(1, "Tyraji.txt", 10);
        deliverAll(*findUnit(unitNumbered(1), Direction::input));
      },
      {}, &dir);
}

TEST(RefillBlock, DeliversTheDataOfTheFileAndThenItsEnd) {
  struct Row {
    std::string file;
    std::string delivered;
  };
  const std::string lead(1022, 'a');
  const std::vector<Row> rows = {
      {"12\r\n34\r\n", "12\r\n34\r\n"},
      {"12\r\n34", "12\r\n34\n"},
      {"12\r\n\x1a", "12\r\n"},
      {std::string("12\x1a\0\x1a", 5), "12\n"},
      {std::string("1\x1a\0" "2\n", 5), std::string("1\x1a\0" "2\n", 5)},
      {"", ""},
      {"\x1a\x1a", ""},
      {"\r", "\r\n"},
      // A run that ends a block is data when more follows, in the same block or later ones.
      {lead + std::string("\x1a\0b\n", 4), lead + std::string("\x1a\0b\n", 4)},
      {lead + std::string("\x1a\0", 2), lead + "\n"},
      {std::string(900, 'a') + std::string(200, '\x1a') + "b\n",
       std::string(900, 'a') + std::string(200, '\x1a') + "b\n"},
      {std::string(1000, 'a') + std::string(3000, '\0') + "b\n",
       std::string(1000, 'a') + std::string(3000, '\0') + "b\n"},
      {std::string(1000, 'a') + std::string(3000, '\0'), std::string(1000, 'a') + "\n"},
      {std::string(5000, 'x') + "\n", std::string(5000, 'x') + "\n"},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("Tyraji.txt", row.file);
    const RunResult child = deliverFile(dir);
    EXPECT_EQ(child.exitCode, 1) << showBytes(row.file);
    EXPECT_EQ(showBytes(child.out), showBytes(row.delivered)) << showBytes(row.file);
    EXPECT_EQ(child.err, runErrorReport(kErrorEndOfFile, "READ", "Tyraji.txt", runErrorMessage(kErrorEndOfFile)))
        << showBytes(row.file);
  }
}

// A console whose input is redirected from a pipe holding the bytes: the
// child's standard input.
RunResult deliverRedirectedConsole(const ScratchDir& dir, const std::string& input) {
  RunOptions options;
  options.input = input;
  return runInChild(
      [] {
        static Unit console{};
        static uint8_t buffer[kConsoleBufferSize];
        std::snprintf(console.name, sizeof console.name, "CON");
        console.nameLength = 3;
        console.handle = platform::kStandardInput;
        console.mode = UnitMode::lineControlled;
        console.buffer = buffer;
        console.capacity = kConsoleBufferSize;
        runState.units.consoleInput = &console;
        deliverAll(console);
      },
      options, &dir);
}

TEST(RefillBlock, EndsRedirectedConsoleInputAtABlockWhoseThirdLastByteIsCtrlZ) {
  struct Row {
    std::string input;
    std::string delivered;
  };
  const std::vector<Row> rows = {
      {"5\r\n", "5\r\n"},
      {"12\x1a", "12\n"},
      {"\x1a\r\n", ""},
      {"5\x1a\r\n", ""},
      {"\x1a" "5\r\n", "\x1a" "5\r\n"},
  };
  ScratchDir dir;
  for (const Row& row : rows) {
    const RunResult child = deliverRedirectedConsole(dir, row.input);
    EXPECT_EQ(child.exitCode, 1) << showBytes(row.input);
    EXPECT_EQ(showBytes(child.out), showBytes(row.delivered)) << showBytes(row.input);
    EXPECT_EQ(child.err, runErrorReport(kErrorEndOfFile, "READ", "CON", runErrorMessage(kErrorEndOfFile)))
        << showBytes(row.input);
  }
}

}  // namespace
}  // namespace recio
