// The ends of the run against real files: a missing or protected file, a report
// file longer than the new report, and a disk that is full at once or only at
// the last block.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/expected_texts.h"
#include "tests/support/facilities.h"
#include "tests/support/run_program.h"

namespace {

using namespace testing_support;

constexpr char kAbsent[] = "(absent)";

const std::string kOldContent = "old content of the report\r\n";

struct EndCase {
  const char* what;
  std::function<void(const ScratchDir&)> prepare;
  bool unprivileged;
  long fileSizeLimit;
  int exitCode;
  std::string out;
  std::string err;
  std::string report;  // "Rezult.txt" afterwards, or kAbsent
};

void expectEnds(const std::vector<EndCase>& cases) {
  for (const auto& row : cases) {
    ScratchDir dir;
    row.prepare(dir);
    RunOptions options;
    options.input = "2\n";
    options.unprivileged = row.unprivileged;
    options.fileSizeLimit = row.fileSizeLimit;
    const RunResult result = runProgram(dir, options);
    EXPECT_EQ(result.exitCode, row.exitCode) << row.what;
    EXPECT_EQ(result.signal, 0) << row.what;
    EXPECT_EQ(showBytes(result.out), showBytes(row.out)) << row.what;
    EXPECT_EQ(showBytes(result.err), showBytes(row.err)) << row.what;
    EXPECT_EQ(dir.isRegularFile("Rezult.txt") ? dir.read("Rezult.txt") : std::string(kAbsent), row.report) << row.what;
  }
}

// Cases that any system stages alike.
TEST(EndsE2eTest, EndsOfTheRunAgainstRealFiles) {
  const std::string longOldContent(5000, '#');
  expectEnds({
      {"Tyraji.txt missing",
       [&](const ScratchDir& dir) { dir.write("Rezult.txt", kOldContent); }, false, -1, 1, "",
       runErrorReport(6416, "OPEN", "Tyraji.txt", "File not found"), kOldContent},
      {"Rezult.txt missing",
       [&](const ScratchDir& dir) { dir.write("Tyraji.txt", workedExampleDraws()); }, false, -1, 1, "",
       runErrorReport(6416, "OPEN", "Rezult.txt", "File not found"), kAbsent},
      {"Rezult.txt longer than the new report",
       [&](const ScratchDir& dir) {
         dir.writeFiles(workedExampleDraws(), longOldContent);
       },
       false, -1, 0, workedExampleConsole(), "", workedExampleReport()},
      // The report's first block fills while the site notice is written to it,
      // after the console has shown the notice; closing then ends the line left
      // open, the fifteenth.
      {"Rezult.txt on a full disk",
       [&](const ScratchDir& dir) {
         dir.write("Tyraji.txt", workedExampleDraws());
         (void)!symlink("/dev/full", dir.file("Rezult.txt").c_str());
       },
       false, -1, 1, workedExampleConsoleLines(15), runErrorReport(6422, "WRITE", "Rezult.txt", "Disk full"),
       kAbsent},
  });
}

// Cases staged with another user and a file size limit.
TEST(EndsE2eTest, WriteProtectionAndAFullDiskAtTheLastBlock) {
  LOTTERY_TEST_NEEDS(missingOtherUser());
  expectEnds({
      {"Rezult.txt write-protected",
       [&](const ScratchDir& dir) {
         dir.writeFiles(workedExampleDraws(), kOldContent);
         chmod(dir.file("Rezult.txt").c_str(), 0444);
       },
       true, -1, 1, consoleTitle() + "\r\n", runErrorReport(6421, "WRITE", "Rezult.txt", "Write refused by the system"),
       kOldContent},
      {"a full disk at the last block, after the stop",
       [&](const ScratchDir& dir) {
         dir.writeFiles(workedExampleDraws(), "");
       },
       false, 1024, 1, workedExampleConsole(), runErrorReport(6422, "CLOSE", "Rezult.txt", "Disk full"),
       workedExampleReport().substr(0, 1024)},
  });
}

}  // namespace
