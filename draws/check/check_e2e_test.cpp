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

// A draws file of three numbers a draw, with these draw numbers, first line first.
std::string drawsNumbered(const std::vector<int>& drawNumbers) {
  std::string file = " 3 45\r\n";
  for (const int number : drawNumbers) {
    char line[32];
    std::snprintf(line, sizeof line, "%4d  010203\r\n", number);
    file += line;
  }
  return file;
}

// A gap in the draw numbers is a note in the summary, not a problem: the file
// passes, exit 0. The draw numbers wrap past 9999, and a step across the wrap
// tells no gap.
TEST(DrawsCheck, GapsInTheDrawNumbersAreNotes) {
  struct Row {
    std::vector<int> drawNumbers;
    std::string order;  // the summary's line on the order
    std::string notes;
  };
  const Row rows[] = {
      {{1031, 1029}, "The newest draw comes first: draw 1031, down to draw 1029\n",
       "Draw 1030 is missing between draws 1029 and 1031\n"},
      {{1029, 1034},
       "The oldest draw comes first: draw 1029, up to draw 1034 (lottery-digits counts the draws at the top of the "
       "file)\n",
       "Draws 1030 to 1033 are missing between draws 1029 and 1034\n"},
      // No gap: one draw after the next, the same draw number twice, across the wrap.
      {{1031, 1030, 1030, 1029}, "The newest draw comes first: draw 1031, down to draw 1029\n", ""},
      {{1, 0, 9999, 9998}, "The newest draw comes first: draw 1, down to draw 9998\n", ""},
      {{2, 9998}, "The newest draw comes first: draw 2, down to draw 9998\n", ""},
      {{9997, 1}, "The oldest draw comes first: draw 9997, up to draw 1 (lottery-digits counts the draws at the top "
                  "of the file)\n", ""},
      // The gaps next to the wrap, on either side of it.
      {{2, 0, 9999, 9997}, "The newest draw comes first: draw 2, down to draw 9997\n",
       "Draw 1 is missing between draws 0 and 2\nDraw 9998 is missing between draws 9997 and 9999\n"},
      // The first three named in the order of the lines, the rest summed up.
      {{1, 3, 5, 7, 9, 11},
       "The oldest draw comes first: draw 1, up to draw 11 (lottery-digits counts the draws at the top of the file)\n",
       "Draw 2 is missing between draws 1 and 3\nDraw 4 is missing between draws 3 and 5\n"
       "Draw 6 is missing between draws 5 and 7\nAnd 2 more gaps in the draw numbers\n"},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("Tyraji.txt", drawsNumbered(row.drawNumbers));
    const RunResult run = runDraws(dir, {"check"});
    const std::string draws = std::to_string(row.drawNumbers.size());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Tyraji.txt: no problems found\nLottery: 3 of 45\nDraws: " + draws + ", on lines 2 to " +
                           std::to_string(row.drawNumbers.size() + 1) + "\n" + row.order + row.notes +
                           "At the prompt of lottery-digits, type a number of draws from 1 to " + draws + "\n");
  }
}

// The gaps in each language, with the plural forms of the gaps summed up: one,
// a few and many.
TEST(DrawsCheck, GapsInEachLanguage) {
  struct Language {
    std::vector<std::string> environment;
    std::string out;        // for the draws 12, 10, 6, 5, 3, 1
    std::string moreGaps[2];  // 2 and 5 gaps beyond the three named
  };
  const Language languages[] = {
      {kEnglish,
       "Tyraji.txt: no problems found\nLottery: 3 of 45\nDraws: 6, on lines 2 to 7\n"
       "The newest draw comes first: draw 12, down to draw 1\n"
       "Draw 11 is missing between draws 10 and 12\nDraws 7 to 9 are missing between draws 6 and 10\n"
       "Draw 4 is missing between draws 3 and 5\nAnd 1 more gap in the draw numbers\n"
       "At the prompt of lottery-digits, type a number of draws from 1 to 6\n",
       {"And 2 more gaps in the draw numbers", "And 5 more gaps in the draw numbers"}},
      {kRussian,
       "Tyraji.txt: ошибок нет\nЛотерея: 3 из 45\nТиражей: 6, в строках со 2 по 7\n"
       "Первым идёт самый новый тираж: от тиража 12 до тиража 1\n"
       "Тиража 11 нет между тиражами 10 и 12\nТиражей с 7 по 9 нет между тиражами 6 и 10\n"
       "Тиража 4 нет между тиражами 3 и 5\nИ ещё 1 пропуск в номерах тиражей\n"
       "На запрос lottery-digits введите число тиражей от 1 до 6\n",
       {"И ещё 2 пропуска в номерах тиражей", "И ещё 5 пропусков в номерах тиражей"}},
      {kUkrainian,
       "Tyraji.txt: помилок немає\nЛотерея: 3 з 45\nТиражів: 6, у рядках з 2 по 7\n"
       "Першим іде найновіший тираж: від тиражу 12 до тиражу 1\n"
       "Тиражу 11 немає між тиражами 10 і 12\nТиражів з 7 по 9 немає між тиражами 6 і 10\n"
       "Тиражу 4 немає між тиражами 3 і 5\nІ ще 1 пропуск у номерах тиражів\n"
       "На запит lottery-digits введіть кількість тиражів від 1 до 6\n",
       {"І ще 2 пропуски в номерах тиражів", "І ще 5 пропусків у номерах тиражів"}},
  };
  // Five gaps, then eight: the line before the prompt sums up those beyond the first three.
  const std::vector<int> moreGaps[2] = {{1, 3, 5, 7, 9, 11}, {1, 3, 5, 7, 9, 11, 13, 15, 17}};
  for (const Language& language : languages) {
    const std::string name = language.environment.back();
    ScratchDir dir;
    dir.write("Tyraji.txt", drawsNumbered({12, 10, 6, 5, 3, 1}));
    const RunResult run = runDraws(dir, {"check"}, language.environment);
    EXPECT_EQ(run.exitCode, 0) << name;
    EXPECT_EQ(run.out, language.out) << name;
    for (int at = 0; at < 2; ++at) {
      dir.write("Tyraji.txt", drawsNumbered(moreGaps[at]));
      const RunResult more = runDraws(dir, {"check"}, language.environment);
      EXPECT_EQ(more.exitCode, 0) << name;
      const size_t prompt = more.out.rfind('\n', more.out.size() - 2);
      const size_t before = more.out.rfind('\n', prompt - 1);
      ASSERT_NE(before, std::string::npos) << name << more.out;
      EXPECT_EQ(more.out.substr(before + 1, prompt - before - 1), language.moreGaps[at]) << name;
    }
  }
}

TEST(DrawsCheck, ProblemsOnePerLineInEachLanguage) {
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
  const struct {
    std::vector<std::string> environment;
    std::string out;
  } translated[] = {
      {kRussian,
       "draws.txt:2:9: пробел в числе 2 (столбцы 9-10) читается как 0\n"
       "draws.txt:2:12: пробел в числе 3 (столбцы 11-12) читается как 0\n"
       "draws.txt:3:9: число 2 равно 47, а должно быть от 1 до 45\n"
       "draws.txt:3:11: число 3 повторяет 01, это уже число 1 этого тиража\n"
       "draws.txt: 4 ошибки\n"},
      {kUkrainian,
       "draws.txt:2:9: пробіл у числі 2 (стовпці 9-10) читається як 0\n"
       "draws.txt:2:12: пробіл у числі 3 (стовпці 11-12) читається як 0\n"
       "draws.txt:3:9: число 2 дорівнює 47, а має бути від 1 до 45\n"
       "draws.txt:3:11: число 3 повторює 01, це вже число 1 цього тиражу\n"
       "draws.txt: 4 помилки\n"},
  };
  for (const auto& language : translated) {
    const RunResult run = runDraws(dir, {"check", "draws.txt"}, language.environment);
    EXPECT_EQ(run.exitCode, 1) << language.environment.back();
    EXPECT_EQ(run.out, language.out) << language.environment.back();
  }
}

// Counts say their nouns as each language's plural forms do: one, a few
// (2-4, 22-24, ...) and many (5-20, 25, ...) in Russian and Ukrainian, one and
// the rest in English; 21 is "one" in the first two.
TEST(DrawsPlurals, OneAFewAndManyInEachLanguage) {
  struct Row {
    std::vector<std::string> environment;
    std::vector<std::string> numbersPerDraw;  // the header's 21, 22 and 25 numbers per draw
    std::vector<std::string> drawsHeld;       // files of 1, 2 and 5 draws
    std::string degreesOfFreedom;             // 1 and 2
  };
  const Row rows[] = {
      {kEnglish,
       {"the header gives 21 numbers per draw; lottery-digits reads 1 to 20",
        "the header gives 22 numbers per draw; lottery-digits reads 1 to 20",
        "the header gives 25 numbers per draw; lottery-digits reads 1 to 20"},
       {"--draws 9, but Tyraji.txt holds 1 draw", "--draws 9, but Tyraji.txt holds 2 draws",
        "--draws 9, but Tyraji.txt holds 5 draws"},
       "Chi-square 1.00 with 1 degree of freedom, p = 0.317\n|Chi-square 2.00 with 2 degrees of freedom, p = 0.368\n"},
      {kRussian,
       {"в заголовке 21 номер в тираже; lottery-digits читает от 1 до 20",
        "в заголовке 22 номера в тираже; lottery-digits читает от 1 до 20",
        "в заголовке 25 номеров в тираже; lottery-digits читает от 1 до 20"},
       {"--draws 9, а в Tyraji.txt 1 тираж", "--draws 9, а в Tyraji.txt 2 тиража", "--draws 9, а в Tyraji.txt 5 тиражей"},
       "Хи-квадрат 1.00 при 1 степени свободы, p = 0.317\n|Хи-квадрат 2.00 при 2 степенях свободы, p = 0.368\n"},
      {kUkrainian,
       {"у заголовку 21 число в тиражі; lottery-digits читає від 1 до 20",
        "у заголовку 22 числа в тиражі; lottery-digits читає від 1 до 20",
        "у заголовку 25 чисел у тиражі; lottery-digits читає від 1 до 20"},
       {"--draws 9, а в Tyraji.txt 1 тираж", "--draws 9, а в Tyraji.txt 2 тиражі", "--draws 9, а в Tyraji.txt 5 тиражів"},
       "Хі-квадрат 1.00 з 1 ступенем вільності, p = 0.317\n|Хі-квадрат 2.00 з 2 ступенями вільності, p = 0.368\n"},
  };
  for (const Row& row : rows) {
    const std::string language = row.environment.back();
    const int headers[] = {21, 22, 25};
    for (int at = 0; at < 3; ++at) {
      ScratchDir dir;
      dir.write("Tyraji.txt", std::to_string(headers[at]) + " 45\r\n   1  01\r\n");
      const RunResult run = runDraws(dir, {"check"}, row.environment);
      EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Tyraji.txt:1:1: " + row.numbersPerDraw[at]) << language;
    }
    const int held[] = {1, 2, 5};
    for (int at = 0; at < 3; ++at) {
      ScratchDir dir;
      dir.write("Tyraji.txt", longDrawsFile(held[at]));
      const RunResult run = runDraws(dir, {"stats", "--draws", "9"}, row.environment);
      EXPECT_EQ(run.err, "lottery-draws: " + row.drawsHeld[at] + "\n") << language;
    }
    // One number of two drawn once, and one of three: one degree of freedom, then two.
    std::string shown;
    for (const char* draws : {" 1  2\r\n   1  01\r\n", " 1  3\r\n   1  01\r\n"}) {
      ScratchDir dir;
      dir.write("Tyraji.txt", draws);
      const RunResult run = runDraws(dir, {"stats"}, row.environment);
      const size_t chi = run.out.find(row.environment == kEnglish ? "Chi" : "Х");
      ASSERT_NE(chi, std::string::npos) << language << run.out;
      if (!shown.empty()) shown += "|";
      shown += run.out.substr(chi, run.out.find('\n', chi) + 1 - chi);
    }
    EXPECT_EQ(shown, row.degreesOfFreedom) << language;
  }
  // The heading of the text and of the page, and the page's words for each bar.
  ScratchDir dir;
  dir.write("Tyraji.txt", " 1  2\r\n   1  01\r\n");
  const RunResult text = runDraws(dir, {"stats"});
  EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "Tyraji.txt: lottery 1 of 2, 1 draw, No. 1 (line 2)");
  const RunResult page = runDraws(dir, {"stats", "--format", "html"});
  for (const char* words : {"1 draw, No. 1 (line 2)", "Number 1: in 1 draw, chance gives 0.5",
                            "Number 2: in none of the 1 draw counted", "Number 1: 0 draws since it was last drawn"}) {
    EXPECT_NE(page.out.find(words), std::string::npos) << words;
  }
  const RunResult russian = runDraws(dir, {"stats", "--format", "html"}, kRussian);
  for (const char* words : {"Число 1: в 1 тираже, случай даёт 0.5", "Число 2: нет ни в одном из 1 учтённого тиража"}) {
    EXPECT_NE(russian.out.find(words), std::string::npos) << words;
  }
  dir.write("Tyraji.txt", longDrawsFile(2));
  const RunResult since = runDraws(dir, {"stats", "--format", "html"}, kUkrainian);
  EXPECT_NE(since.out.find("випало востаннє 1 тираж тому"), std::string::npos);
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
    for (const auto& problem : row.problems) stops = stops || draws::testing::stopsLotteryDigits(problem.kind);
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
