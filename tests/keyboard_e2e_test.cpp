// The number of draws typed on redirected standard input, end to end: the value
// the report's summary line shows, or the report of the error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/expected_texts.h"
#include "tests/support/run_program.h"

namespace {

using namespace testing_support;

// Types one text per run on redirected standard input, over the same bundled draws file, and tells
// from the report which number the program took. There are three outcomes. A usable number ends
// with exit code 0 and appears in the summary line. A number that leaves nothing to count still
// appears there, but the run ends with 129. A text that gives no number ends with 1 and a report
// holding the title alone.
std::string consoleReport(int number, const std::string& message) {
  return runErrorReport(number, "READ", "CON", message);
}

// No draw counted: the first percentage divides 0 by 0.
const std::string kZeroTotalReport = invalidOperationReport();

TEST(Keyboard, TypedLineGivesTheNumberOfDrawsOrItsError) {
  const std::string notAnInteger = "Character that cannot be part of an integer";
  const std::string tooLarge = "Integer value too large for a 32-bit integer";
  const std::string quoted = "Quoted or parenthesised value where an integer is expected";
  const std::string endOfFile = "End of file met before all values were read";
  struct Row {
    std::string typed;
    int drawCount;      // shown in the summary line when err is empty
    std::string err;
  };
  const std::vector<Row> rows = {
      {"5\r\n", 5, ""},
      {"  12  \r\n", 12, ""},
      {"12 34\r\n", 12, ""},
      {"12,\r\n", 12, ""},
      {"12/\r\n", 12, ""},
      {"+12\r\n", 12, ""},
      {"\t7\n", 7, ""},
      {"7", 7, ""},
      {"\r\n5\r\n", 5, ""},
      {"   \r\n\r\n5\r\n", 5, ""},
      {"16#1F\r\n", 31, ""},
      {"2*5\r\n", 5, ""},
      {std::string(300, '0') + "9\r\n", 9, ""},
      {",\r\n", 0, kZeroTotalReport},
      {"/\r\n", 0, kZeroTotalReport},
      {"-5\r\n", -5, kZeroTotalReport},
      {"abc\r\n", 0, consoleReport(6101, notAnInteger)},
      {"5.0\r\n", 0, consoleReport(6101, notAnInteger)},
      {"1e3\r\n", 0, consoleReport(6101, notAnInteger)},
      {std::string(300, 'x') + "\r\n", 0, consoleReport(6101, notAnInteger)},
      {"4294967296\r\n", 0, consoleReport(6100, tooLarge)},
      {std::string(300, '9') + "\r\n", 0, consoleReport(6100, tooLarge)},
      {"*5\r\n", 0, consoleReport(6502, "Repeat count of zero in free-form input")},
      {"2*3*5\r\n", 0, consoleReport(6503, "Second repeat count in one free-form value")},
      {"'5'\r\n", 0, consoleReport(6504, quoted)},
      {"(5,1)\r\n", 0, consoleReport(6504, quoted)},
      {"\x1a\r\n", 0, consoleReport(6501, endOfFile)},
      // Every character of a typed value is kept, its leading zeros too: a
      // sign after a digit is no integer, where a field of the draws file
      // would drop the zero first.
      {"0-7\r\n", 0, consoleReport(6101, notAnInteger)},
      {"00-5\r\n", 0, consoleReport(6101, notAnInteger)},
      {"0+5\r\n", 0, consoleReport(6101, notAnInteger)},
      {"+0-5\r\n", 0, consoleReport(6101, notAnInteger)},
      {"-0-1\r\n", 0, consoleReport(6101, notAnInteger)},
      {"7-\r\n", 0, consoleReport(6101, notAnInteger)},
      {"2*0-1\r\n", 0, consoleReport(6101, notAnInteger)},
      {"0*5\r\n", 0, consoleReport(6502, "Repeat count of zero in free-form input")},
      {"00012\r\n", 12, ""},
      {"+007\r\n", 7, ""},
      {"-07\r\n", -7, kZeroTotalReport},
      {"0#5\r\n", 5, ""},
      {"00#1F\r\n", 31, ""},
      {"0#\r\n", 0, kZeroTotalReport},
      {"1*2*5\r\n", 5, ""},
      {"", 0, consoleReport(6501, endOfFile)},
      {"\r\n\r\n", 0, consoleReport(6501, endOfFile)},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.writeFiles(exampleFile("Tyraji.txt"), "");
    RunOptions options;
    options.input = row.typed;
    const RunResult run = runProgram(dir, options);
    const std::string report = dir.read("Rezult.txt");
    EXPECT_EQ(showBytes(run.err), showBytes(row.err)) << showBytes(row.typed);
    if (row.err.empty()) {
      EXPECT_EQ(run.exitCode, 0) << showBytes(row.typed);
    } else {
      // The run ends before the closing texts: only the console's line is ended.
      EXPECT_EQ(run.exitCode, row.err == kZeroTotalReport ? 129 : 1) << showBytes(row.typed);
      EXPECT_EQ(showBytes(run.out), showBytes(consoleUpToThePrompt())) << showBytes(row.typed);
    }
    if (row.err.empty() || row.err == kZeroTotalReport) {
      EXPECT_EQ(report.compare(titleOnlyReport().size() + 2, summaryLine(row.drawCount, 6, 45).size(),
                               summaryLine(row.drawCount, 6, 45)),
                0)
          << showBytes(row.typed) << "\n" << showBytes(report);
    } else {
      EXPECT_EQ(showBytes(report), showBytes(titleOnlyReport())) << showBytes(row.typed);
    }
  }
}

}  // namespace
