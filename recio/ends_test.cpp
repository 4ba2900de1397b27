/*
 * Checks how a run ends and what it leaves behind: exit code, console output, error report and the
 * record already written to unit 3. The ends terminate the process, so each is run in a child
 * whose streams and scratch directory are examined afterwards. Quotients with a finite value
 * return normally and are checked directly in the test process.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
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

// The file keeps the leading blank, but the console shows only "last", as the expected texts below
// require.
constexpr RecordLayout kLine = layouts::storedLayout<layouts::LayoutBuilder<>{}.literal(u8" last", 5).end()>();

void writeLast(UnitDesignator unit) {
  beginWrite(unit, kLine);
  endWrite();
}

// In a child: one record written to an empty "Rezult.txt" of dir, then the end
// given; the record must survive that end.
RunResult endAfterOneRecord(const ScratchDir& dir, const std::function<void()>& end,
                            const RunOptions& options = {}) {
  dir.write("Rezult.txt", "");
  // The lambda runs in the child, so a unit connected there does not exist in the test process;
  // what it wrote is seen only through dir and the result.
  return runInChild(
      [&] {
        createConsole();
        // The name is passed with its length, here the 10 characters of "Rezult.txt".
        connectUnit(3, "Rezult.txt", 10);
        writeLast(unitNumbered(3));
        end();
      },
      options, &dir);
}

// With a console record written, one line end comes before the stop message and another after it,
// the latter from finishRun; without one, neither appears. On the full disk the record itself is
// accepted and the failure shows up at the close, which turns the stop's exit code 0 into 1 after
// the message has been shown.
TEST(EndsTest, TheStopEndsTheConsoleLineAndEveryUnit) {
  const struct {
    const char* what;
    const char* reportName;  // the file of unit 3
    bool consoleLine;        // a console record written before the stop
    RunOptions options;
    int exitCode;
    std::string out;
    std::string err;
    std::string file;
  } cases[] = {
      {"after a console record", "Rezult.txt", true, {}, 0,
       "last\r\nStop - Program terminated.\r\n\r\n", "", " last\r\n"},
      {"with no console line open", "Rezult.txt", false, {}, 0, "Stop - Program terminated.\r\n", "", " last\r\n"},
      {"with the last block on a full disk", "/dev/full", true, {}, 1,
       "last\r\nStop - Program terminated.\r\n\r\n",
       "\r\nrun-time error F6422: CLOSE(/dev/full)\r\n- Disk full\r\n", ""},
  };
  for (const auto& row : cases) {
    ScratchDir dir;
    // The old content must be gone afterwards: the expected file holds the new record alone.
    dir.write("Rezult.txt", "old");
    const std::string name = row.reportName;
    const RunResult result = runInChild(
        [&] {
          createConsole();
          connectUnit(3, name.data(), static_cast<int32_t>(name.size()));
          writeLast(unitNumbered(3));
          if (row.consoleLine) writeLast(kConsole);
          stopRun();
        },
        row.options, &dir);
    EXPECT_EQ(result.exitCode, row.exitCode) << row.what;
    EXPECT_EQ(showBytes(result.out), showBytes(row.out)) << row.what;
    EXPECT_EQ(showBytes(result.err), showBytes(row.err)) << row.what;
    // The device keeps nothing to read back, so that row is judged by its exit code and report.
    if (name == "Rezult.txt") {
      EXPECT_EQ(dir.read("Rezult.txt"), row.file) << row.what;
    }
  }
}

TEST(EndsTest, AStopMessageThatCannotBeShownIsAFailedConsoleWrite) {
  RunOptions options;
  options.stdoutToDevFull = true;
  ScratchDir dir;
  // The message is the first thing sent to standard output here, so its failed write is what gets
  // reported, under the console's name. Unit 3 must still be written out on this path.
  const RunResult result = endAfterOneRecord(dir, [] { stopRun(); }, options);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(showBytes(result.err), showBytes("\r\nrun-time error F6422: WRITE(CON)\r\n- Disk full\r\n"));
  EXPECT_EQ(dir.read("Rezult.txt"), " last\r\n");
}

// 366 is the first value above the limit of 365, and 2147483647 the longest positive number the
// report can have to hold. The report goes to standard error, so standard output stays empty.
TEST(EndsTest, ARefusedValueNamesItsLimitAndKeepsTheReport) {
  const struct {
    int32_t value;
    int32_t limit;
    std::string err;
  } cases[] = {
      {366, 365, "Number of draws 366 is above the limit of 365\r\n"},
      {2147483647, 365, "Number of draws 2147483647 is above the limit of 365\r\n"},
  };
  for (const auto& row : cases) {
    ScratchDir dir;
    const RunResult result =
        endAfterOneRecord(dir, [&] { refuseValue("Number of draws", row.value, row.limit); });
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(showBytes(result.err), showBytes(row.err));
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(dir.read("Rezult.txt"), " last\r\n");
  }
}

// The results are compared exactly: the division is done in double and rounded once to float. The
// last row lies just below the overflow edge 0x1.ffffffp+127, so it must still give FLT_MAX.
TEST(EndsTest, QuotientsInSinglePrecision) {
  const struct {
    double dividend;
    double divisor;
    float expected;
  } cases[] = {
      {100.0, 24.0, 4.1666665f},
      {300.0, 24.0, 12.5f},
      {0.0, 24.0, 0.0f},
      {2400.0, 24.0, 100.0f},
      {-1.0, 3.0, -0.33333334f},
      {1e-300, 1e10, 0.0f},                   // underflow is no fault
      {0x1.fffffefffp+127, 1.0, FLT_MAX},     // rounds down to the largest float
  };
  for (const auto& row : cases) EXPECT_EQ(checkedQuotient(row.dividend, row.divisor), row.expected) << row.dividend;
}

// 0 / 0 is invalid rather than a division by zero, so the dividend decides between the two. The
// edge 0x1.ffffffp+127 itself already overflows, since only smaller magnitudes pass, and 1e300 /
// 1e-300, infinite even in double, is caught by the same comparison.
TEST(EndsTest, QuotientsWithoutAFiniteValueAreFloatingPointFaults) {
  const struct {
    double dividend;
    double divisor;
    int exitCode;
    std::string err;
  } cases[] = {
      {0.0, 0.0, 129, "\r\nrun-time error M6101: MATH\r\n- floating-point error: invalid\r\n"},
      {100.0, 0.0, 131, "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by 0\r\n"},
      {-3.0, 0.0, 131, "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by 0\r\n"},
      {1e39, 1.0, 132, "\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n"},
      {0x1.ffffffp+127, 1.0, 132, "\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n"},
      {1e300, 1e-300, 132, "\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n"},
  };
  for (const auto& row : cases) {
    ScratchDir dir;
    const RunResult result = endAfterOneRecord(dir, [&] {
      (void)checkedQuotient(row.dividend, row.divisor);
      // Reached only if no fault was raised; exit code 0 then fails the row. _exit leaves at once,
      // without running exit handlers.
      _exit(0);
    });
    EXPECT_EQ(result.exitCode, row.exitCode) << row.dividend << " / " << row.divisor;
    EXPECT_EQ(showBytes(result.err), showBytes(row.err));
    EXPECT_EQ(dir.read("Rezult.txt"), " last\r\n");
  }
}

}  // namespace
}  // namespace recio
