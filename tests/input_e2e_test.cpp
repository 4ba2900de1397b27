// The draws file read end to end: the built program in a scratch directory, its
// standard output, standard error, exit code and report compared byte for byte.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/expected_texts.h"
#include "tests/support/run_program.h"

namespace {

using namespace testing_support;

// Lines written readably in UTF-8, each ended by CR LF, in code page 866.
std::string linesOf(std::initializer_list<std::string> lines) {
  std::string all;
  // An empty string becomes a bare CR LF. A search text of "", a line and "" therefore matches
  // that line only from its very start and with an empty line after it, not as part of a longer
  // line.
  for (const std::string& line : lines) all += cp866(line) + "\r\n";
  return all;
}

std::string readReport(int number, const std::string& message) {
  return runErrorReport(number, "READ", "Tyraji.txt", message);
}

struct DrawsRun {
  RunResult result;
  std::string report;
};

// The directory starts with an older report, so bytes of it that the run failed to cut off would
// show in the comparison of the new one.
DrawsRun runWith(const std::string& draws, const std::string& typed) {
  ScratchDir dir;
  dir.writeFiles(draws, "an older and longer report than the new one will be, by far\r\n");
  RunOptions options;
  options.input = typed;
  DrawsRun run;
  run.result = runProgram(dir, options);
  run.report = dir.read("Rezult.txt");
  return run;
}

// Part of the worked examples: the draws of a 3-of-36 lottery.
const std::string kThreeOf36 = " 3 36\r\n   1  010203\r\n   2  112436\r\n   3  050607\r\n";

TEST(DrawsFile, WorkedExamplesGiveTheirReportAndConsole) {
  struct Row {
    std::string draws;
    std::string report;
  };
  const std::vector<Row> rows = {
      {workedExampleDraws(), workedExampleReport()},
      {kThreeOf36, reportOf({2, 3, 36, {3, 3, 2, 2, 1, 0, 1, 0, 0, 0}, {5, 7, 8, 9, 4, 6, 2, 3, 0, 1}, 12,
                             "   .0   .0   .0   .0  8.3  8.3 16.7 16.7 25.0 25.0"})},
  };
  for (const Row& row : rows) {
    const DrawsRun run = runWith(row.draws, "2\r\n");
    EXPECT_EQ(run.result.exitCode, 0) << showBytes(row.draws);
    EXPECT_EQ(run.result.err, "") << showBytes(row.draws);
    EXPECT_EQ(showBytes(run.result.out), showBytes(workedExampleConsole())) << showBytes(row.draws);
    EXPECT_EQ(showBytes(run.report), showBytes(row.report)) << showBytes(row.draws);
  }
}

TEST(DrawsFile, EveryFormOfALineReadsAsTheLineItStandsFor) {
  struct Row {
    std::string draws;
    std::string sameAs;  // the file written plainly, as its values read
  };
  // Columns are read by position: six are skipped, then two are taken per number. In "01 02 03"
  // the six taken are 0, 1, blank, 0, 2, blank, which read as 010020, and the closing 03 is not
  // reached. The explicit length 35, made up of 7 + 14 + 12 + 2 bytes, keeps the final NUL that a
  // plain literal would lose.
  const std::vector<Row> rows = {
      {" 3 36\n   1  010203\n   2  112436\n", kThreeOf36},
      {"3 36\r\n   1  010203\r\n   2  112436\r\n", kThreeOf36},
      {"3,36\r\n   1  010203\r\n   2  112436\r\n", kThreeOf36},
      {" 3 36\r\n0001--010203\r\n1   xx112436\r\n", kThreeOf36},
      {" 3 36\r\n   1  010203\r\n   2  112436", kThreeOf36},
      {" 3 36\r\n   1  010203\r\n   2  112436\r\n\x1a\x1a\x1a", kThreeOf36},
      {std::string(" 3 36\r\n   1  010203\r\n   2  112436\x1a\0", 35), kThreeOf36},
      {" 3 36\r\n   1  010203\r\n   2  112436\r\nnever read\r\n", kThreeOf36},
      // Short lines read as though filled out with zeros.
      {" 3 36\r\n   1  0102\r\n\r\n", " 3 36\r\n   1  010200\r\n   0  000000\r\n"},
      // Separators are digit columns like any other.
      {" 3 36\r\n   1  01 02 03\r\n   2  11,24\t36\r\n", " 3 36\r\n   1  010020\r\n   2  110240\r\n"},
  };
  for (const Row& row : rows) {
    const DrawsRun plain = runWith(row.sameAs, "2\r\n");
    const DrawsRun run = runWith(row.draws, "2\r\n");
    // Without a successful plain run, two runs that failed alike would compare as equal.
    ASSERT_EQ(plain.result.exitCode, 0) << showBytes(row.sameAs);
    EXPECT_EQ(run.result.exitCode, 0) << showBytes(row.draws);
    EXPECT_EQ(run.result.err, "") << showBytes(row.draws);
    EXPECT_EQ(showBytes(run.result.out), showBytes(plain.result.out)) << showBytes(row.draws);
    EXPECT_EQ(showBytes(run.report), showBytes(plain.report)) << showBytes(row.draws);
  }
}

TEST(DrawsFile, FileThatEndsTooEarlyOrHoldsAForeignCharacterEndsTheRun) {
  const std::string endOfFile = "End of file met before all values were read";
  const std::string foreign = "Character that cannot be part of an integer";
  struct Row {
    std::string draws;
    std::string typed;
    std::string err;
  };
  // The literals are split before the digit 3 because a hexadecimal escape runs on over following
  // hex digits and would swallow it. The 1A byte is foreign between digits, though it passes as
  // filler after the last draw.
  const std::vector<Row> rows = {
      {"", "2\r\n", readReport(6501, endOfFile)},
      // One record without a line end: the header's statement skips to the end of the file.
      {" 3 36\r   1  010203\r   2  112436\r", "2\r\n", readReport(6501, endOfFile)},
      {" 3 36\r\n   1  010203\r\n", "2\r\n", readReport(6501, endOfFile)},
      {kThreeOf36, "4\r\n", readReport(6501, endOfFile)},
      {" 3 36\r\n   1  01a203\r\n   2  112436\r\n", "2\r\n", readReport(6101, foreign)},
      {" 3 36\r\n   1  010203\r\n   2  1124.6\r\n", "2\r\n", readReport(6101, foreign)},
      {" 3 36\r\n   1  0102\x1a" "3\r\n   2  112436\r\n", "2\r\n", readReport(6101, foreign)},
      {" 3 36\r\n   1  0102\xb0" "3\r\n   2  112436\r\n", "2\r\n", readReport(6101, foreign)},
      {"x3 36\r\n", "2\r\n", readReport(6101, foreign)},
  };
  for (const Row& row : rows) {
    const DrawsRun run = runWith(row.draws, row.typed);
    EXPECT_EQ(run.result.exitCode, 1) << showBytes(row.draws);
    EXPECT_EQ(showBytes(run.result.err), showBytes(row.err)) << showBytes(row.draws);
    EXPECT_EQ(showBytes(run.result.out), showBytes(consoleUpToThePrompt())) << showBytes(row.draws);
    EXPECT_EQ(showBytes(run.report), showBytes(titleOnlyReport())) << showBytes(row.draws);
  }
}

TEST(DrawsFile, LineFarLongerThanABlockIsReadThroughToTheNextLine) {
  // The 3 MiB tail consists of digits, so reading even one column too many would raise the count
  // of 7s and change the report.
  const std::string longLine = "   1  010203" + std::string(3 * 1024 * 1024, '7') + "\r\n";
  const DrawsRun run = runWith(" 3 36\r\n" + longLine + "   2  112436\r\n", "2\r\n");
  const DrawsRun plain = runWith(kThreeOf36, "2\r\n");
  EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
  EXPECT_EQ(showBytes(run.report), showBytes(plain.report));
}

TEST(DrawsFile, BundledExampleCountsTheDrawsOfItsAnswer) {
  const DrawsRun run = runWith(exampleFile("Tyraji.txt"), exampleFile("answer.txt"));
  EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
  // The typed number is not echoed on redirected input, so 52 draws give the same console text as
  // the worked example's two.
  EXPECT_EQ(showBytes(run.result.out), showBytes(workedExampleConsole()));
  // 52 draws of six numbers: 624 digits.
  EXPECT_NE(run.report.find(linesOf({"", "     В  52 тиражах лотереи типа  6 из  45 выпало цифр:", ""})),
            std::string::npos)
      << showBytes(run.report);
  EXPECT_NE(run.report.find(linesOf({"", "     Всего выпало всех цифр:   624", ""})), std::string::npos)
      << showBytes(run.report);
}

}  // namespace
