#include "recio/free_form.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "recio/run_state.h"
#include "recio/statements.h"
#include "tests/support/run_program.h"

namespace recio {
namespace {

using namespace testing_support;

// The console with its input redirected from a pipe that holds the bytes, in a
// run state of its own: each case starts afresh and leaves nothing behind.
struct RedirectedConsole {
  Unit unit{};
  uint8_t buffer[kConsoleBufferSize] = {};

  explicit RedirectedConsole(const std::string& input) {
    resetRunState();
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    EXPECT_EQ(write(ends[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(ends[1]);
    unit.handle = ends[0];
    unit.mode = UnitMode::lineControlled;
    unit.buffer = buffer;
    unit.capacity = kConsoleBufferSize;
    runState.units.consoleInput = &unit;
  }
  ~RedirectedConsole() {
    close(unit.handle);
    resetRunState();
  }
};

TEST(FreeForm, ValuesSeparatorsRepeatsAndNullsServeTheTargetsInOrder) {
  struct Row {
    std::string line;
    std::vector<int32_t> values;  // the three targets, -1 before the statement
  };
  const std::string zeros(300, '0');
  const std::vector<Row> rows = {
      {"1 2 3", {1, 2, 3}},
      {"  1\t2 3 4", {1, 2, 3}},
      {"1,,3", {1, -1, 3}},
      {"1 , 2 ,3", {1, 2, 3}},
      {"1 ,, 3", {1, -1, 3}},
      {",5 6", {-1, 5, 6}},
      {"2*5 7 8", {5, 5, 7}},
      {"3*7", {7, 7, 7}},
      {"2* 4", {-1, -1, 4}},
      {"2*,4", {-1, -1, 4}},
      {"2*\r\n4", {-1, -1, 4}},
      {"1/ 2 3", {1, -1, -1}},
      {"2*5/ 6", {5, 5, -1}},
      {"/", {-1, -1, -1}},
      {"\r\n   \r\n\r\n4\t5 6", {4, 5, 6}},
      {"4\r\n5\n6", {4, 5, 6}},
      {"+12, 16#1F/", {12, 31, -1}},
      {zeros + "7 -" + zeros + "8 " + zeros, {7, -8, 0}},
  };
  for (const Row& row : rows) {
    // The line after the values tells whether the end of the statement skipped
    // the rest of their line, and only that.
    RedirectedConsole console(row.line + "\r\n9\r\n");
    std::vector<int32_t> values = {-1, -1, -1};
    beginRead(kConsole, kFreeForm, {&values[0], &values[1], &values[2]});
    endRead();
    EXPECT_EQ(values, row.values) << showBytes(row.line);

    int32_t next = -1;
    beginRead(kConsole, kFreeForm, {&next});
    endRead();
    EXPECT_EQ(next, 9) << showBytes(row.line);
  }
}

}  // namespace
}  // namespace recio
