// The worked example run by the built program: the whole report and every byte
// of the console.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/expected_texts.h"
#include "tests/support/run_program.h"

namespace {

using namespace testing_support;

int lineEnds(const std::string& text) {
  int count = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++count;
  return count;
}

TEST(ReportE2eTest, TheWorkedExampleGivesTheWholeReportAndConsole) {
  ScratchDir dir;
  dir.writeFiles(testing_support::workedExampleDraws(), "");
  RunOptions options;
  options.input = "2\n";
  const RunResult result = runProgram(dir, options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(showBytes(result.err), "");

  const std::string report = dir.read("Rezult.txt");
  ASSERT_EQ(lineEnds(testing_support::workedExampleReport()), 54);
  EXPECT_EQ(showBytes(report), showBytes(testing_support::workedExampleReport()));
  EXPECT_EQ(report, testing_support::workedExampleReport());

  // 26 lines on a terminal, one fewer without the echo of the typed line.
  ASSERT_EQ(lineEnds(testing_support::workedExampleConsole()), 25);
  EXPECT_EQ(showBytes(result.out), showBytes(testing_support::workedExampleConsole()));
  EXPECT_EQ(result.out, testing_support::workedExampleConsole());
}

}  // namespace
