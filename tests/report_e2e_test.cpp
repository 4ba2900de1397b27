// The worked example run by the built program: the whole report and every byte
// of the console.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/expected_texts.h"
#include "tests/support/run_program.h"

namespace {

using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::ScratchDir;
using testing_support::showBytes;

int lineEnds(const std::string& text) {
  int count = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++count;
  return count;
}

TEST(ReportE2eTest, TheWorkedExampleGivesTheWholeReportAndConsole) {
  ScratchDir dir;
  dir.write("Tyraji.txt", testing_support::workedExampleDraws());
  dir.write("Rezult.txt", "");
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

// The report reaches the system in whole 1024-byte blocks and the rest at
// close; the console takes at most two writes per record (line movement, then
// the text). Seen through strace where it is installed and allowed to trace.
TEST(ReportE2eTest, TheReportIsWrittenInBlocksAndTheConsoleInRecords) {
  ScratchDir dir;
  dir.write("Tyraji.txt", testing_support::workedExampleDraws());
  dir.write("Rezult.txt", "");
  RunOptions options;
  options.input = "2\n";
  options.wrapper = {"strace", "-qq", "-e", "trace=openat,write", "-e", "signal=none", "-o", dir.file("trace")};
  const RunResult result = runProgram(dir, options);
  const std::string trace = dir.read("trace");
  if (result.exitCode != 0 || trace.empty()) GTEST_SKIP() << "strace cannot trace here";

  const std::regex opened(R"(^openat\(.*"Rezult\.txt".*\) = (\d+))");
  const std::regex written(R"(^write\((\d+), .*\) = (-?\d+)$)");
  std::string reportHandle = "?";
  std::vector<int> reportWrites;
  int consoleWrites = 0;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, opened)) reportHandle = match[1];
    if (!std::regex_search(line, match, written)) continue;
    if (match[1] == reportHandle) reportWrites.push_back(std::stoi(match[2]));
    if (match[1] == "1") ++consoleWrites;
  }
  const int reportSize = static_cast<int>(testing_support::workedExampleReport().size());
  EXPECT_EQ(reportWrites, (std::vector<int>{1024, reportSize - 1024}));
  // 23 console records, then the stop's line end, its message and closing's line end.
  EXPECT_LE(consoleWrites, 2 * 23 + 3);
}

}  // namespace
