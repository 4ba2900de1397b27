// lottery-draws run as a user runs it, in a scratch directory: every byte of
// its standard output and error, its exit code and the files it leaves; and the
// files it passes or writes read by lottery-digits itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "draws/draws_check_test_cases.h"
#include "draws/draws_test_runs.h"
#include "project_config.h"
#include "tests/support/facilities.h"
#include "tests/support/run_program.h"

namespace {

using namespace draws_testing;

// ---- check

TEST(DrawsCheck, TheExamplePasses) {
  ScratchDir dir;
  dir.write("Tyraji.txt", testing_support::exampleFile("Tyraji.txt"));
  const RunResult run = runDraws(dir, {"check"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Tyraji.txt: no problems found\n"
            "Lottery: 6 of 45\n"
            "Draws: 156, on lines 2 to 157\n"
            "The newest draw comes first: draw 156, down to draw 1\n"
            "At the prompt of lottery-digits, type a number of draws from 1 to 156\n");
}

// The order is judged by the dates where the lines carry them, else by the
// draw numbers, which wrap past 9999; where the two disagree, check says so.
TEST(DrawsCheck, TheOrderByDatesElseByWrappingDrawNumbers) {
  struct Row {
    std::string file;
    std::string order;  // the lines of the summary between the draws and the prompt
  };
  const Row rows[] = {
      {" 3 45\r\n   1  010203\r\n9999  040506\r\n", "The newest draw comes first: draw 1, down to draw 9999\n"},
      {" 3 45\r\n9999  010203\r\n   1  040506\r\n",
       "The oldest draw comes first: draw 9999, up to draw 1 (lottery-digits counts the draws at the top of the "
       "file)\n"},
      {" 3 45\r\n   2  010203  2026-12-01\r\n   3  040506  2026-11-01\r\n",
       "The newest draw comes first: draw 2, down to draw 3\n"
       "Line 3: the dates and the draw numbers tell opposite orders; the order is judged by the dates\n"},
      // The first two draws of one day: the draw numbers tell.
      {" 3 45\r\n   2  010203  2026-12-01\r\n   1  040506  2026-12-01\r\n",
       "The newest draw comes first: draw 2, down to draw 1\n"},
      {" 3 45\r\n   1  010203  2026-12-01\r\n   2  040506  2026-12-01\r\n",
       "The oldest draw comes first: draw 1, up to draw 2 (lottery-digits counts the draws at the top of the file)\n"},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("Tyraji.txt", row.file);
    const RunResult run = runDraws(dir, {"check"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "Tyraji.txt: no problems found\nLottery: 3 of 45\nDraws: 2, on lines 2 to 3\n" + row.order +
                           "At the prompt of lottery-digits, type a number of draws from 1 to 2\n");
  }
}

TEST(DrawsCheck, ProblemsOnePerLineInEnglishAndRussian) {
  ScratchDir dir;
  dir.write("draws.txt", " 3 45\r\n   2  01 02 03\r\n   1  014701\r\n");
  const RunResult english = runDraws(dir, {"check", "draws.txt"});
  EXPECT_EQ(english.exitCode, 1);
  EXPECT_EQ(english.err, "");
  EXPECT_EQ(english.out,
            "draws.txt:2:9: a blank in number 2 (columns 9-10) is read as 0\n"
            "draws.txt:2:12: a blank in number 3 (columns 11-12) is read as 0\n"
            "draws.txt:3:9: number 2 is 47, outside 1 to 45\n"
            "draws.txt:3:11: number 3 repeats 01, already number 1 of this draw\n"
            "draws.txt: 4 problems\n");
  const RunResult russian = runDraws(dir, {"check", "draws.txt"}, kRussian);
  EXPECT_EQ(russian.exitCode, 1);
  EXPECT_EQ(russian.out,
            "draws.txt:2:9: пробел в числе 2 (столбцы 9-10) читается как 0\n"
            "draws.txt:2:12: пробел в числе 3 (столбцы 11-12) читается как 0\n"
            "draws.txt:3:9: число 2 равно 47, а должно быть от 1 до 45\n"
            "draws.txt:3:11: число 3 повторяет 01, это уже число 1 этого тиража\n"
            "draws.txt: 4 ошибки\n");
}

// What check calls sound lottery-digits reads to the end; a problem check says
// stops lottery-digits does stop it.
TEST(DrawsCheck, AgreesWithLotteryDigits) {
  for (const draws::testing::CheckCase& row : draws::testing::checkCases()) {
    ScratchDir dir;
    dir.write("Tyraji.txt", row.file);
    const RunResult check = runDraws(dir, {"check"});
    EXPECT_EQ(check.exitCode, row.problems.empty() ? 0 : 1) << row.name << "\n" << check.out << check.err;
    bool stops = false;
    for (const auto& problem : row.problems) stops = stops || draws::stopsLotteryDigits(problem.kind);
    dir.write("Rezult.txt", "");
    const RunResult digits = runLotteryDigits(dir, std::max<int64_t>(row.draws, 1));
    EXPECT_EQ(digits.exitCode != 0, stops) << row.name << "\n" << digits.err;
  }
}

TEST(DrawsCheck, AFileThatCannotBeRead) {
  ScratchDir dir;
  RunResult run = runDraws(dir, {"check"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "lottery-draws: cannot open Tyraji.txt: No such file or directory\n");
  std::filesystem::create_directory(dir.file("folder"));
  run = runDraws(dir, {"check", "folder"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "lottery-draws: cannot read folder: it is a directory, not a regular file\n");
}

// Nothing of the draws is kept: half a million draws take no more memory than three.
TEST(DrawsCheck, MemoryStaysFlatWhateverTheNumberOfDraws) {
  ScratchDir dir;
  dir.write("many.txt", longDrawsFile(500000));
  dir.write("few.txt", " 6 45\r\n   3  010203040506\r\n   2  010203040506\r\n   1  010203040506\r\n");
  const RunResult few = runDraws(dir, {"check", "few.txt"});
  const RunResult lots = runDraws(dir, {"check", "many.txt"});
  EXPECT_EQ(few.exitCode, 0);
  ASSERT_EQ(lots.exitCode, 0) << lots.out.substr(0, 400);
  EXPECT_LT(lots.maxResidentKb, few.maxResidentKb + 1024) << "few draws: " << few.maxResidentKb << " KiB";
}

// A summary that cannot be written is a failure, not a success.
TEST(DrawsCheck, AFullStandardOutputIsAFailure) {
  ScratchDir dir;
  dir.write("Tyraji.txt", testing_support::exampleFile("Tyraji.txt"));
  testing_support::RunOptions options;
  options.program = LOTTERY_DRAWS_PROGRAM;
  options.arguments = {"check"};
  options.environment = kEnglish;
  options.stdoutToDevFull = true;
  const RunResult run = testing_support::runProgram(dir, options);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "lottery-draws: cannot write the standard output\n");
}

}  // namespace
