// lottery-draws stats run as a user runs it, in a scratch directory: every byte
// of its output, its exit code and the files it leaves; and its digit counts
// set against those lottery-digits itself reports for the same draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "draws/draws_check_test_cases.h"
#include "draws/draws_test_runs.h"
#include "draws/stats/stats_test_game.h"
#include "tests/support/run_program.h"

namespace {

using namespace draws_testing;

// The ten digit counts lottery-digits writes to Rezult.txt for that many draws
// of the directory's Tyraji.txt: the first ten lines of the form  " d" ...: count.
std::vector<long> lotteryDigitsCounts(const ScratchDir& dir, int64_t draws) {
  // Some tests call this many times in one directory. Emptying the report first makes sure that
  // the lines read below come from this run and not from an earlier one with another number of
  // draws.
  dir.write("Rezult.txt", "");
  const RunResult run = runLotteryDigits(dir, draws);
  // An EXPECT and not an ASSERT, because the fatal macros of GoogleTest return without a value and
  // so do not compile in a function that returns a vector. After a failed run the caller gets what
  // could be read, at worst an empty vector, and its own comparison fails too.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<long> counts;
  std::istringstream report(dir.read("Rezult.txt"));
  for (std::string line; std::getline(report, line) && counts.size() < 10;) {
    // Five spaces and a quote fill columns 0 to 5, the digit stands in column 7 and the closing
    // quote in column 8. The length is tested first, so that line[7] and line[8] are read only
    // from a line that has them.
    if (line.size() > 9 && line.compare(0, 6, "     \"") == 0 && line[8] == '"') {
      EXPECT_EQ(line[7] - '0', static_cast<int>(counts.size())) << line;
      // The count is what follows the last colon, whatever stands between it and the digit; stol
      // skips the blanks in front of it.
      counts.push_back(std::stol(line.substr(line.rfind(':') + 1)));
    }
  }
  return counts;
}

// One row of the CSV as far as the tests need it; the expected count and z are not kept. For a
// pair, value holds only the first number, since stoi stops at the dash: 2-17 gives 2. Pairs must
// therefore be told apart by valueText. drawsSince stays text, so that an empty field (in no
// counted draw) is not taken for 0 (in the newest counted draw).
struct CsvRow {
  std::string kind;
  int value;
  long count;
  std::string drawsSince;
  std::string valueText;  // as written: "2-17" for a pair
};

// Parses the output of --format csv in its own order, which the tests rely on when they index the
// rows. The header is checked here, so every test that reads rows checks it as well.
std::vector<CsvRow> csvRows(const std::string& csv) {
  std::vector<CsvRow> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "kind,value,count,expected,z,draws_since");
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    // getline gives no last cell when the line ends in a comma: number,3,0,0.800,-1.15, splits
    // into five cells, and the sixth, empty one is added here. Without it every row without
    // draws_since would look one field short.
    if (line.back() == ',') fields.emplace_back();
    EXPECT_EQ(fields.size(), 6u) << line;
    // A row of another width has already failed the test above; it is skipped so that fields[5] is
    // not read past the end.
    if (fields.size() != 6) continue;
    rows.push_back({fields[0], std::stoi(fields[1]), std::stol(fields[2]), fields[5], fields[1]});
  }
  return rows;
}

// The counts come out in the order of the rows. The CSV writes the digits from 0 to 9, so the
// index in the result is the digit, as it is in lotteryDigitsCounts, and the two vectors can be
// compared directly.
std::vector<long> digitCounts(const std::vector<CsvRow>& rows) {
  std::vector<long> counts;
  for (const CsvRow& row : rows) {
    if (row.kind == "digit") counts.push_back(row.count);
  }
  return counts;
}

using draws::testing::kSmallGame;

// Fixes the whole format on a game small enough to work out by hand, counting its two newest
// draws, 1 5 and 2 5. Digit 0 has no z because its count is certain: each of the four numbers is
// written with a leading zero, so chance cannot vary it. Digit 5 came twice where 0.8 is expected,
// so its z is (2 - 0.8) / sqrt(0.48) = 1.73. Values that never came up keep their rows, with an
// empty draws_since.
TEST(DrawsStats, CsvEveryByte) {
  ScratchDir dir;
  dir.write("Tyraji.txt", kSmallGame);
  RunResult run = runDraws(dir, {"stats", "--format", "csv", "--draws", "2"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  // 2 draws: digits 1-5 expected 2 * 2/5 = 0.8 with variance 2 * 2 * 4/25 *
  // 3/4 = 0.48; each number the same.
  EXPECT_EQ(run.out,
            "kind,value,count,expected,z,draws_since\n"
            "digit,0,4,4.000,,\n"
            "digit,1,1,0.800,0.29,\n"
            "digit,2,1,0.800,0.29,\n"
            "digit,3,0,0.800,-1.15,\n"
            "digit,4,0,0.800,-1.15,\n"
            "digit,5,2,0.800,1.73,\n"
            "digit,6,0,0.000,,\n"
            "digit,7,0,0.000,,\n"
            "digit,8,0,0.000,,\n"
            "digit,9,0,0.000,,\n"
            "number,1,1,0.800,0.29,0\n"
            "number,2,1,0.800,0.29,1\n"
            "number,3,0,0.800,-1.15,\n"
            "number,4,0,0.800,-1.15,\n"
            "number,5,2,0.800,1.73,0\n"
            // The draws 1 5 and 2 5: each pair p = 0.1, variance 2 * 0.1 * 0.9.
            "pair,1-2,0,0.200,-0.47,\n"
            "pair,1-3,0,0.200,-0.47,\n"
            "pair,1-4,0,0.200,-0.47,\n"
            "pair,1-5,1,0.200,1.89,0\n"
            "pair,2-3,0,0.200,-0.47,\n"
            "pair,2-4,0,0.200,-0.47,\n"
            "pair,2-5,1,0.200,1.89,1\n"
            "pair,3-4,0,0.200,-0.47,\n"
            "pair,3-5,0,0.200,-0.47,\n"
            "pair,4-5,0,0.200,-0.47,\n"
            "odd,0,0,0.200,-0.47,\n"
            "odd,1,1,1.200,-0.29,1\n"
            "odd,2,1,0.600,0.62,0\n"
            "low,0,0,0.600,-0.93,\n"
            "low,1,2,1.200,1.15,0\n"
            "low,2,0,0.200,-0.47,\n"
            "sum,3,0,0.200,-0.47,\n"
            "sum,4,0,0.200,-0.47,\n"
            "sum,5,0,0.400,-0.71,\n"
            "sum,6,1,0.400,1.06,0\n"
            "sum,7,1,0.400,1.06,1\n"
            "sum,8,0,0.200,-0.47,\n"
            "sum,9,0,0.200,-0.47,\n"
            "run,0,2,1.200,1.15,0\n"
            "run,1,0,0.800,-1.15,\n");
  // The same to a file, in a Russian locale: the figures do not change.
  run = runDraws(dir, {"stats", "--format=csv", "--output", "stats.csv"}, kRussian);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  // The 58 characters are the 40 of the header line and the 18 of the first row. This run has no
  // --draws, so all four draws count and digit 0 stands at 8, one leading zero for each of their
  // eight numbers.
  EXPECT_EQ(dir.read("stats.csv").substr(0, 58),
            "kind,value,count,expected,z,draws_since\ndigit,0,8,8.000,,\n");
}

// The English report is compared whole; the other languages are compared up to a chosen line,
// which covers their headings, plurals and column widths. The bars are scaled so that the longest
// in a table takes 40 characters. Among the digits the largest count is 8, so a count of 2 takes
// 10 characters, and the mark for 1.6 stands after 8 of them. The mark takes the place of a block
// where the bar runs past it, so the bar keeps its length.
TEST(DrawsStats, TextInEachLanguageAlignedByCharacters) {
  ScratchDir dir;
  dir.write("small.txt", kSmallGame);
  // The figures can be checked by hand. A number misses a draw with chance 3/5, so one last seen 3
  // draws ago stayed away with 0.6 * 0.6 * 0.6 = 22 %. For the chi-square, three numbers are off
  // by 0.4 and two by 0.6: (3 * 0.16 + 2 * 0.36) / 1.6 = 0.75, times 4/3 for draws without
  // repeats, is 1.00.
  const RunResult english = runDraws(dir, {"stats", "small.txt"});
  EXPECT_EQ(english.exitCode, 0);
  EXPECT_EQ(english.err, "");
  EXPECT_EQ(english.out,
            "small.txt: lottery 2 of 5, 4 draws, No. 1 to 4 (lines 2 to 5), dated 2024-03-01 to 2024-03-08\n"
            "\n"
            "Digits, each number written with two digits as the draws file writes it:\n"
            "Digit  Count   Share  Chance gives      z\n"
            "    0      8  50.0 %           8.0      —  ████████████████████████████████████████┃\n"
            "    1      2  12.5 %           1.6  +0.41  ████████┃█\n"
            "    2      2  12.5 %           1.6  +0.41  ████████┃█\n"
            "    3      1   6.2 %           1.6  -0.61  █████   ┃\n"
            "    4      1   6.2 %           1.6  -0.61  █████   ┃\n"
            "    5      2  12.5 %           1.6  +0.41  ████████┃█\n"
            "    6      0   0.0 %           0.0      —  ┃\n"
            "    7      0   0.0 %           0.0      —  ┃\n"
            "    8      0   0.0 %           0.0      —  ┃\n"
            "    9      0   0.0 %           0.0      —  ┃\n"
            "Chance gives the digits unequal counts: the digit 0 stands in more of the pool's numbers than the average digit does.\n"
            "\n"
            "Numbers:\n"
            "Number  Draws  Chance gives      z  Draws since  So long by chance\n"
            "     1      2           1.6  +0.41            0              100 %  ████████████████████████████████┃███████\n"
            "     2      2           1.6  +0.41            1               60 %  ████████████████████████████████┃███████\n"
            "     3      1           1.6  -0.61            3               22 %  ████████████████████            ┃\n"
            "     4      1           1.6  -0.61            3               22 %  ████████████████████            ┃\n"
            "     5      2           1.6  +0.41            0              100 %  ████████████████████████████████┃███████\n"
            "█ the count, ┃ what chance gives on average\n"
            "z: how many standard deviations a count stands from what chance gives; by chance alone about 1 count in 3 stands beyond 1 either way, 1 in 20 beyond 2, 1 in 370 beyond 3.\n"
            "So long by chance: the chance that a number stays away at least as long as it has.\n"
            "\n"
            "Most frequent: 1 (2), 2 (2), 5 (2), 3 (1), 4 (1)\n"
            "  chance alone puts 5.0 of the 5 numbers at least as far out\n"
            "Least frequent: 3 (1), 4 (1), 1 (2), 2 (2), 5 (2)\n"
            "  chance alone puts 3.3 of the 5 numbers at least as far out\n"
            "Longest absent, in draws since: 3 (3), 4 (3), 2 (1), 1 (0), 5 (0)\n"
            "  chance alone keeps 1.1 of the 5 numbers away that long\n"
            "Chi-square 1.00 with 4 degrees of freedom, p = 0.910\n"
            "The numbers are as even as chance makes them: pure chance comes out this uneven or more 9 times in 10\n"
            "\n"
            "Pairs, two numbers in one draw: chance gives each pair 0.4 draws\n"
            "Most frequent: 1-2 (1), 1-5 (1), 2-5 (1), 3-4 (1), 1-3 (0), 1-4 (0), 2-3 (0), 2-4 (0), 3-5 (0), 4-5 (0)\n"
            "Least frequent: 1-3 (0), 1-4 (0), 2-3 (0), 2-4 (0), 3-5 (0), 4-5 (0), 1-2 (1), 1-5 (1), 2-5 (1), 3-4 (1)\n"
            "\n"
            "Odd numbers in a draw:\n"
            "Odd  Draws  Chance gives      z  Draws since\n"
            "  0      0           0.4  -0.67        never       ┃\n"
            "  1      3           2.4  +0.61            1  ████████████████████████████████┃███████\n"
            "  2      1           1.2  -0.22            0  █████████████   ┃\n"
            "\n"
            "Low numbers (1 to 2) in a draw:\n"
            "Low  Draws  Chance gives      z  Draws since\n"
            "  0      1           1.2  -0.22            3  █████████████████   ┃\n"
            "  1      2           2.4  -0.41            0  █████████████████████████████████       ┃\n"
            "  2      1           0.4  +1.00            2  ███████┃█████████\n"
            "\n"
            "The sum of a draw's numbers:\n"
            "Sum  Draws  Chance gives      z  Draws since\n"
            "  3      1           0.4  +1.00            2  ████████┃███████████\n"
            "  4      0           0.4  -0.67        never          ┃\n"
            "  5      0           0.8  -1.00        never                  ┃\n"
            "  6      1           0.8  +0.25            0  ████████████████┃███\n"
            "  7      2           0.8  +1.50            1  ████████████████┃███████████████████████\n"
            "  8      0           0.4  -0.67        never          ┃\n"
            "  9      0           0.4  -0.67        never          ┃\n"
            "\n"
            "Numbers in a row (n and n + 1 both drawn), pairs of them in a draw:\n"
            "In a row  Draws  Chance gives      z  Draws since\n"
            "       0      2           2.4  -0.41            0  █████████████████████████████████       ┃\n"
            "       1      2           1.6  +0.41            2  ███████████████████████████┃█████\n");
  // Three draws instead of four bring in what the English run does not show: the plural form that
  // Russian uses for 3, and numbers that no counted draw holds. Numbers 3 and 4 came only in the
  // draw left out, so their absence is measured over all the draws counted, again 0.6 * 0.6 * 0.6
  // = 22 %.
  const RunResult russian = runDraws(dir, {"stats", "--draws", "3", "small.txt"}, kRussian);
  EXPECT_EQ(russian.exitCode, 0);
  // The text is cut at the blank line before the ranking of the most frequent numbers, so both
  // tables and the notes under them are compared.
  EXPECT_EQ(russian.out.substr(0, russian.out.find("\n\nЧаще")),
            "small.txt: лотерея 2 из 5, 3 тиража, № 2–4 (строки с 2 по 4), даты с 2024-03-01 по 2024-03-08\n"
            "\n"
            "Цифры (каждое число записано двумя цифрами, как в файле тиражей):\n"
            "Цифра  Выпала    Доля  Случай даёт      z\n"
            "    0       6  50.0 %          6.0      —  ████████████████████████████████████████┃\n"
            "    1       2  16.7 %          1.2  +0.94  ████████┃████\n"
            "    2       2  16.7 %          1.2  +0.94  ████████┃████\n"
            "    3       0   0.0 %          1.2  -1.41          ┃\n"
            "    4       0   0.0 %          1.2  -1.41          ┃\n"
            "    5       2  16.7 %          1.2  +0.94  ████████┃████\n"
            "    6       0   0.0 %          0.0      —  ┃\n"
            "    7       0   0.0 %          0.0      —  ┃\n"
            "    8       0   0.0 %          0.0      —  ┃\n"
            "    9       0   0.0 %          0.0      —  ┃\n"
            "Случай даёт цифрам неравные доли: цифра 0 входит в числа лотереи чаще средней цифры.\n"
            "\n"
            "Числа:\n"
            "Число  Тиражей  Случай даёт      z  Тиражей с тех пор  Столь долго случайно\n"
            "    1        2          1.2  +0.94                  0                 100 %  ████████████████████████┃███████████████\n"
            "    2        2          1.2  +0.94                  1                  60 %  ████████████████████████┃███████████████\n"
            "    3        0          1.2  -1.41            не было                  22 %                          ┃\n"
            "    4        0          1.2  -1.41            не было                  22 %                          ┃\n"
            "    5        2          1.2  +0.94                  0                 100 %  ████████████████████████┃███████████████\n"
            "█ сколько выпало, ┃ сколько в среднем даёт случай\n"
            "z: на сколько стандартных отклонений частота отстоит от того, что даёт случай; по одной лишь случайности примерно 1 частота из 3 отстоит больше чем на 1 в ту или другую сторону, 1 из 20 — больше чем на 2, 1 из 370 — больше чем на 3.\n"
            "Столь долго случайно: вероятность того, что число не выпадает хотя бы так же долго, как сейчас.");
  // In Ukrainian, the headings of both tables aligned over their columns too.
  const RunResult ukrainian = runDraws(dir, {"stats", "--draws", "3", "small.txt"}, kUkrainian);
  EXPECT_EQ(ukrainian.exitCode, 0);
  // The cut is before the first row that begins with 1, which leaves the heading and the row of
  // digit 0: enough to see each column head stand over its figures.
  EXPECT_EQ(ukrainian.out.substr(0, ukrainian.out.find("\n    1 ")),
            "small.txt: лотерея 2 з 5, 3 тиражі, № 2–4 (рядки з 2 по 4), дати з 2024-03-01 по 2024-03-08\n"
            "\n"
            "Цифри (кожне число записано двома цифрами, як у файлі тиражів):\n"
            "Цифра  Випала  Частка  Випадок дає      z\n"
            "    0       6  50.0 %          6.0      —  ████████████████████████████████████████┃");
  const size_t numbers = ukrainian.out.find("Числа:\n");
  // Fatal, because substr throws when it is given npos as its start.
  ASSERT_NE(numbers, std::string::npos) << ukrainian.out;
  // The end is searched for from the numbers' heading on, since the table of digits above has a
  // row that begins with 2 as well.
  EXPECT_EQ(ukrainian.out.substr(numbers, ukrainian.out.find("\n    2 ", numbers) - numbers),
            "Числа:\n"
            "Число  Тиражів  Випадок дає      z  Тиражів відтоді  Так довго випадково\n"
            "    1        2          1.2  +0.94                0                100 %  ████████████████████████┃███████████████");
  const RunResult page = runDraws(dir, {"stats", "--format", "html", "small.txt"}, kUkrainian);
  EXPECT_EQ(page.exitCode, 0);
  // The first 32 characters are the doctype line (16 with its line feed) and the html tag with the
  // language of the page.
  EXPECT_EQ(page.out.substr(0, 32), "<!DOCTYPE html>\n<html lang=\"uk\">");
  EXPECT_NE(page.out.find("Лотерея 2 з 5: що кажуть тиражі з small.txt"), std::string::npos);
}

// Every file of check's table: one that check passes is counted exactly as
// lottery-digits counts it; one that check flags is refused with check's own
// messages, and nothing is written.
TEST(DrawsStats, AgreesWithCheckAndLotteryDigitsOnTheCheckTable) {
  // Each row gets a directory of its own, so that a stats.csv left by one file cannot hide that
  // the next one wrote none.
  for (const draws::testing::CheckCase& row : draws::testing::checkCases()) {
    ScratchDir dir;
    dir.write("Tyraji.txt", row.file);
    // The expected refusal is taken from this run instead of being written out: what check prints
    // on standard output, stats must print on standard error, followed by its own closing line.
    const RunResult check = runDraws(dir, {"check"});
    const RunResult stats = runDraws(dir, {"stats", "--format", "csv", "--output", "stats.csv"});
    if (!row.problems.empty()) {
      EXPECT_EQ(stats.exitCode, 1) << row.name;
      EXPECT_EQ(stats.out, "") << row.name;
      EXPECT_EQ(stats.err,
                check.out + "lottery-draws: stats counts a draws file only once check finds no problem in it\n")
          << row.name;
      EXPECT_FALSE(dir.exists("stats.csv")) << row.name;
      continue;
    }
    ASSERT_EQ(stats.exitCode, 0) << row.name << "\n" << stats.err;
    // Every possible period from the top is tried, from the newest draw alone to the whole file,
    // so a count that is off by one draw at either end shows up as a difference in the digits.
    for (int64_t draws = 1; draws <= row.draws; ++draws) {
      const RunResult first = runDraws(dir, {"stats", "--format", "csv", "--draws", std::to_string(draws)});
      EXPECT_EQ(first.exitCode, 0) << row.name;
      EXPECT_EQ(digitCounts(csvRows(first.out)), lotteryDigitsCounts(dir, draws)) << row.name << ", " << draws;
    }
    // The stats.csv written above was made without --draws. It must equal the report for all the
    // draws asked for by number, which shows that leaving the option out counts the whole file.
    const RunResult all = runDraws(dir, {"stats", "--format", "csv", "--draws", std::to_string(row.draws)});
    EXPECT_EQ(dir.read("stats.csv"), all.out) << row.name;
  }
}

// Random files of every K from 1 to 20, pools up to 99, N from 1 to 365: the
// digits agree with lottery-digits, the numbers and their absences with the
// draws as they were made.
TEST(DrawsStats, AgreesWithLotteryDigitsOnRandomFiles) {
  // The seed is fixed, so that with the same standard library a failing file is made again on the
  // next run.
  std::mt19937 random(20261224);
  for (int k = 1; k <= 20; ++k) {
    // The edges among them: the largest pool with one draw counted, and a pool
    // that every draw takes whole with as many draws as lottery-digits takes.
    const int pool = k == 1 ? 99 : k == 20 ? 20 : std::uniform_int_distribution<int>(k, 99)(random);
    const int lines = k == 20 ? 400 : std::uniform_int_distribution<int>(1, 400)(random);
    const int most = std::min(lines, 365);
    // K = 5, 10, 15 and 20 count as many draws as they can, up to 365; the others count a random
    // number of them. Where fewer are counted than the file holds, the draws below the period are
    // there to be left out, and a program that read on would count too much.
    const int counted = k == 1 ? 1 : k % 5 == 0 ? most : std::uniform_int_distribution<int>(1, most)(random);
    std::string file;
    char header[8];
    std::snprintf(header, sizeof header, "%2d%3d", k, pool);
    file += std::string(header) + "\r\n";
    // Indexed by the number itself, so slot 0 stays unused. A since of -1 means not drawn yet and
    // later stands for the empty field of the CSV.
    std::vector<long> numberCounts(pool + 1, 0);
    std::vector<long> since(pool + 1, -1);
    // Every other row, kind and value, as the draws made here give it: the
    // counted draws that have it and the first of them.
    std::map<std::string, std::pair<long, long>> shapes;
    // try_emplace stores the draw only when the key is new and otherwise leaves the entry as it
    // is. As the draws are made from the top down, the first one noted is the newest: a shape seen
    // in draws 0 and 3 ends as a count of 2 with 0 draws since.
    const auto note = [&](const std::string& key, int draw) {
      auto& shape = shapes.try_emplace(key, 0, draw).first->second;
      ++shape.first;
    };
    std::vector<int> numbers(pool);
    for (int draw = 0; draw < lines; ++draw) {
      for (int x = 0; x < pool; ++x) numbers[x] = x + 1;
      // The first k of a shuffled pool are a draw without repeats. They are written in this mixed
      // order, so the program is also tested on draws whose numbers do not ascend.
      std::shuffle(numbers.begin(), numbers.end(), random);
      char line[64];
      // The newest draw is on top with the highest number: a file of 400 lines runs from 400 down
      // to 1.
      std::snprintf(line, sizeof line, "%4d  ", (lines - draw) % 10000);
      file += line;
      for (int i = 0; i < k; ++i) {
        std::snprintf(line, sizeof line, "%02d", numbers[i]);
        file += line;
        // Lines beyond the period are still written to the file, but they must not enter the
        // expected counts. since is set only once, by the topmost draw that holds the number.
        if (draw < counted) {
          ++numberCounts[numbers[i]];
          if (since[numbers[i]] < 0) since[numbers[i]] = draw;
        }
      }
      file += "\r\n";
      if (draw >= counted) continue;
      // Sorted, because a pair is written with its smaller number first, and because neighbours in
      // value must be neighbours in the vector to be found as a run. From a pool of 9, the draw 3
      // 4 5 9 gives 3 odd numbers, 2 low ones (9 / 2 is 4 in whole numbers), the sum 21 and 2
      // runs, 3-4 and 4-5.
      std::vector<int> drawn(numbers.begin(), numbers.begin() + k);
      std::sort(drawn.begin(), drawn.end());
      int odd = 0, low = 0, sum = 0, runs = 0;
      for (int i = 0; i < k; ++i) {
        odd += drawn[i] % 2;
        low += drawn[i] <= pool / 2;
        sum += drawn[i];
        // The test of i comes first, so that drawn[i - 1] is not read for the first number. Three
        // numbers in a row count as two runs, which is why a draw of k numbers has at most k - 1.
        runs += i > 0 && drawn[i] == drawn[i - 1] + 1;
        // The keys are spelled as kind, blank and value, just as they are put together from the
        // CSV rows further down; both sides must change together.
        for (int j = i + 1; j < k; ++j) note("pair " + std::to_string(drawn[i]) + "-" + std::to_string(drawn[j]), draw);
      }
      note("odd " + std::to_string(odd), draw);
      note("low " + std::to_string(low), draw);
      note("sum " + std::to_string(sum), draw);
      note("run " + std::to_string(runs), draw);
    }
    ScratchDir dir;
    dir.write("Tyraji.txt", file);
    const RunResult stats = runDraws(dir, {"stats", "--format", "csv", "--draws", std::to_string(counted)});
    ASSERT_EQ(stats.exitCode, 0) << k << " of " << pool << "\n" << stats.err;
    const std::vector<CsvRow> rows = csvRows(stats.out);
    // The smallest sum is 1 + 2 + ... + k, and each of the k numbers can rise by at most pool - k,
    // so there are k * (pool - k) + 1 values. For 2 of 5 the sums run from 3 to 9: 2 * 3 + 1 = 7.
    const size_t sums = size_t(k) * (pool - k) + 1;
    // The digits, the numbers, the pairs, k + 1 rows each for odd and low, the sums and k rows of
    // runs. For 2 of 5 that is 10 + 5 + 10 + 6 + 7 + 2 = 40. Rows exist even for values that no
    // draw can have: at 20 of 20 each draw holds ten odd numbers, yet 21 rows are expected. Fatal,
    // because the loops below index the rows by position.
    ASSERT_EQ(rows.size(), 10 + pool + size_t(pool) * (pool - 1) / 2 + 2 * (k + 1) + sums + k);
    EXPECT_EQ(digitCounts(rows), lotteryDigitsCounts(dir, counted)) << k << " of " << pool << ", " << counted;
    for (int x = 1; x <= pool; ++x) {
      // The ten digits take rows 0 to 9, so number 1 is in row 10 and number x in row 9 + x.
      const CsvRow& row = rows[9 + x];
      EXPECT_EQ(row.value, x);
      EXPECT_EQ(row.count, numberCounts[x]) << k << " of " << pool << ", number " << x;
      EXPECT_EQ(row.drawsSince, since[x] < 0 ? "" : std::to_string(since[x])) << k << " of " << pool << ", " << x;
    }
    // The remaining rows are looked up by key and not by position. A row without an entry is a
    // shape that was not drawn, and must show a count of 0 and an empty draws_since.
    for (size_t r = 10 + pool; r < rows.size(); ++r) {
      const std::string key = rows[r].kind + " " + rows[r].valueText;
      const auto found = shapes.find(key);
      const long count = found == shapes.end() ? 0 : found->second.first;
      EXPECT_EQ(rows[r].count, count) << k << " of " << pool << ", " << key;
      // found is dereferenced only when count is not 0, which implies that the key was in the map.
      EXPECT_EQ(rows[r].drawsSince, count == 0 ? "" : std::to_string(found->second.second))
          << k << " of " << pool << ", " << key;
      // Each entry is used up by its row. What is left after the loop was drawn but has no row,
      // and a row that came twice would find nothing the second time and be expected to count 0.
      if (found != shapes.end()) shapes.erase(found);
    }
    // Nothing drawn that the CSV has no row for.
    EXPECT_TRUE(shapes.empty()) << k << " of " << pool << ": " << shapes.begin()->first;
  }
}

TEST(DrawsStats, TheOptions) {
  // 400 draws: beyond what lottery-digits takes at its prompt, none too many here.
  std::string many = " 1 99\r\n";
  // Draws of a single number, 70 and 07 by turns, so the file is short to build and still passes
  // the check with 400 lines.
  for (int draw = 400; draw >= 1; --draw) many += "   1  " + std::string(draw % 2 ? "07" : "70") + "\r\n";
  struct Row {
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
  };
  // The periods are tried on both sides of their limits: 400 and 401 of 400 draws, 1 and 0. For
  // the rows that succeed, err is the empty string, so a warning on standard error would fail them
  // too.
  const Row rows[] = {
      {{"stats", "--draws", "400"}, 0, ""},
      {{"stats", "--draws", "401"}, 2, "lottery-draws: --draws 401, but Tyraji.txt holds 400 draws\n"},
      {{"stats", "--draws", "1"}, 0, ""},
      {{"stats", "--draws", "0"}, 2, "lottery-draws: --draws must be 1 or more, not 0\n"},
      {{"stats", "--draws", "-3"}, 2, "lottery-draws: --draws must be 1 or more, not -3\n"},
      {{"stats", "--format", "pdf"}, 2, "lottery-draws: --format must be text, csv or html, not \"pdf\"\n"},
      {{"stats", "missing.txt"}, 2, "lottery-draws: cannot open missing.txt: No such file or directory\n"},
      {{"stats", "--output", "Tyraji.txt"}, 2,
       "lottery-draws: --output Tyraji.txt is the draws file itself; name another file\n"},
      {{"stats", "--output", "./Tyraji.txt", "Tyraji.txt"}, 2,
       "lottery-draws: --output ./Tyraji.txt is the draws file itself; name another file\n"},
      {{"stats", "--output", "missing/x.html"}, 2,
       "lottery-draws: cannot write missing/x.html: No such file or directory\n"},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("Tyraji.txt", many);
    const RunResult run = runDraws(dir, row.arguments);
    // The last argument tells the rows apart in a failure message; it is usually the value under
    // test.
    const std::string shown = row.arguments.back();
    EXPECT_EQ(run.exitCode, row.exitCode) << shown;
    EXPECT_EQ(run.err, row.err) << shown;
    if (row.exitCode != 0) EXPECT_EQ(run.out, "") << shown;
    // The draws file must be unchanged byte for byte after each run. This matters most for the two
    // rows that name it as the output, once plainly and once through ./, where opening it for
    // writing would already have emptied it.
    EXPECT_EQ(dir.read("Tyraji.txt"), many) << shown;
  }
  ScratchDir dir;
  dir.write("Tyraji.txt", " 1 99\r\n   1  07\r\n");
  // One draw needs the singular in Russian, which the refusal above, with its 400 draws, does not
  // reach.
  const RunResult russian = runDraws(dir, {"stats", "--draws", "2"}, kRussian);
  EXPECT_EQ(russian.exitCode, 2);
  EXPECT_EQ(russian.err, "lottery-draws: --draws 2, а в Tyraji.txt 1 тираж\n");
}

// The period on the command line: every combination the options take, each
// refusal with its words and exit code, and the draws each one counts.
TEST(DrawsStats, ThePeriodOptions) {
  // Draws 1 to 8 of 1 of 9, newest first, each drawing its own number; the
  // fifth from the top without a date.
  std::string week = " 1  9\r\n";
  for (int draw = 8; draw >= 1; --draw) {
    char line[40];
    // The draw numbered 4 gets the shorter format; printf evaluates the surplus last argument and
    // ignores it. Each number drawn equals the number of its draw and the day of its date, so the
    // digits in an expected result name the draws themselves.
    std::snprintf(line, sizeof line, draw == 4 ? "%4d  %02d\r\n" : "%4d  %02d  2024-03-%02d\r\n", draw, draw, draw);
    week += line;
  }
  struct Row {
    std::vector<std::string> options;
    int exitCode;
    std::string counted;  // the numbers the CSV counts once, or the refusal
  };
  // The draw without a date counts where the period is chosen by position: --draws 3 --skip 2
  // passes over 8 and 7 and takes 6, 5 and 4. It drops out where dates choose: from the 3rd to the
  // 6th leaves 3, 5 and 6. With --to 2024-03-05 the draws are 5, 3, 2 and 1, so --draws 2 takes 5
  // and 3, --draws 4 takes all, and --draws 5 is refused.
  const Row rows[] = {
      {{}, 0, "12345678"},
      {{"--skip", "0"}, 0, "12345678"},
      {{"--skip", "7"}, 0, "1"},
      {{"--skip", "8"}, 2, "lottery-draws: --skip 8, but Tyraji.txt holds 8 draws\n"},
      {{"--skip", "-1"}, 2, "lottery-draws: --skip must be 0 or more, not -1\n"},
      {{"--draws", "3", "--skip", "2"}, 0, "456"},
      {{"--skip", "5", "--draws", "3"}, 0, "123"},
      {{"--skip", "5", "--draws", "4"}, 2, "lottery-draws: --draws 4 --skip 5, but Tyraji.txt holds 8 draws\n"},
      {{"--from", "2024-03-03", "--to", "2024-03-06"}, 0, "356"},
      {{"--from", "2024-03-06", "--to", "2024-03-06"}, 0, "6"},
      {{"--from", "2024-03-08"}, 0, "8"},
      {{"--from", "2024-03-09"}, 2, "lottery-draws: no draw of Tyraji.txt is dated from 2024-03-09 on\n"},
      {{"--to", "2024-03-01"}, 0, "1"},
      {{"--to", "2024-02-29"}, 2, "lottery-draws: no draw of Tyraji.txt is dated up to 2024-02-29\n"},
      {{"--to", "2024-03-05", "--draws", "2"}, 0, "35"},
      {{"--to", "2024-03-05", "--draws", "4"}, 0, "1235"},
      {{"--to", "2024-03-05", "--draws", "5"}, 2,
       "lottery-draws: --draws 5, but Tyraji.txt holds 4 draws dated up to 2024-03-05\n"},
      {{"--from", "2024-03-07", "--to", "2024-03-06"}, 2, "lottery-draws: --from 2024-03-07 is after --to 2024-03-06\n"},
      {{"--from", "2024-02-30"}, 2, "lottery-draws: --from must be a date written YYYY-MM-DD, not \"2024-02-30\"\n"},
      {{"--to", "5.3.2024"}, 2, "lottery-draws: --to must be a date written YYYY-MM-DD, not \"5.3.2024\"\n"},
      {{"--from", "2024-03-01", "--skip", "1"}, 2,
       "lottery-draws: --skip does not combine with --from or --to: the dates already say where the period ends\n"},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("Tyraji.txt", week);
    std::vector<std::string> arguments = {"stats", "--format", "csv"};
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    const RunResult run = runDraws(dir, arguments);
    std::string shown;
    for (const std::string& option : row.options) shown += option + " ";
    EXPECT_EQ(run.exitCode, row.exitCode) << shown;
    // For a refusal, counted holds the whole message. There is no CSV to parse then, so the loop
    // goes on to the next row.
    if (row.exitCode != 0) {
      EXPECT_EQ(run.err, row.counted) << shown;
      EXPECT_EQ(run.out, "") << shown;
      continue;
    }
    EXPECT_EQ(run.err, "") << shown;
    std::string counted;
    // The rows come in ascending order, not in the order of the file, and with a pool of 9 each
    // number is one character, so the joined string is unambiguous.
    for (const CsvRow& csv : csvRows(run.out)) {
      if (csv.kind == "number" && csv.count > 0) counted += std::to_string(csv.value);
    }
    EXPECT_EQ(counted, row.counted) << shown;
  }
  // Dates asked of a file without them.
  ScratchDir dir;
  // Here the file has no dates at all, unlike the single undated draw above. The refusal says so,
  // instead of saying that no draw falls in the period.
  dir.write("old.txt", " 1  9\r\n   2  02\r\n   1  01\r\n");
  RunResult run = runDraws(dir, {"stats", "--from", "2024-01-01", "old.txt"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "lottery-draws: old.txt has no dates after the numbers of its draws, which --from and --to choose by\n");
  // Adding --draws does not turn this into a choice by position: the missing dates still refuse
  // the run.
  run = runDraws(dir, {"stats", "--to", "2024-01-01", "--draws", "1", "old.txt"}, kRussian);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "lottery-draws: в old.txt нет дат после чисел тиражей, а --from и --to выбирают тиражи по ним\n");
}

// --draws N --skip M counts what --draws N counts of the file without its M
// newest draws, to the byte, on random files.
TEST(DrawsStats, SkippedDrawsAreAsIfRemoved) {
  std::mt19937 random(20270102);
  for (int round = 0; round < 6; ++round) {
    const int k = std::uniform_int_distribution<int>(1, 8)(random);
    const int pool = std::uniform_int_distribution<int>(k + 1, 60)(random);
    const int lines = std::uniform_int_distribution<int>(2, 60)(random);
    // skip leaves at least one line, and draws is at most what skip leaves, so each request can be
    // met and a refusal means a failure.
    const int skip = std::uniform_int_distribution<int>(1, lines - 1)(random);
    const int draws = std::uniform_int_distribution<int>(1, lines - skip)(random);
    char header[8];
    std::snprintf(header, sizeof header, "%2d%3d", k, pool);
    std::string file = std::string(header) + "\r\n";
    std::string withoutSkipped = file;
    std::vector<int> numbers(pool);
    for (int draw = 0; draw < lines; ++draw) {
      for (int x = 0; x < pool; ++x) numbers[x] = x + 1;
      std::shuffle(numbers.begin(), numbers.end(), random);
      char line[80];
      std::snprintf(line, sizeof line, "%4d  ", lines - draw);
      std::string text = line;
      for (int i = 0; i < k; ++i) {
        std::snprintf(line, sizeof line, "%02d", numbers[i]);
        text += line;
      }
      // Day and month stay valid: the day runs from 1 to 28, and with at most 60 lines the month
      // reaches 3. The dates descend along the file as the numbers do: number 28 is dated
      // 2024-02-01 and number 27 is dated 2024-01-28.
      std::snprintf(line, sizeof line, "  2024-%02d-%02d\r\n", 1 + (lines - draw) / 28, 1 + (lines - draw) % 28);
      text += line;
      file += text;
      // The second file gets the same header and the same lines from the first one not skipped,
      // with their numbers and dates unchanged.
      if (draw >= skip) withoutSkipped += text;
    }
    ScratchDir dir;
    dir.write("all.txt", file);
    dir.write("rest.txt", withoutSkipped);
    const RunResult skipped = runDraws(
        dir, {"stats", "--format", "csv", "--draws", std::to_string(draws), "--skip", std::to_string(skip), "all.txt"});
    const RunResult removed = runDraws(dir, {"stats", "--format", "csv", "--draws", std::to_string(draws), "rest.txt"});
    ASSERT_EQ(skipped.exitCode, 0) << skipped.err;
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    // Equal bytes cover the expected counts and z as well as the counts. They also show that
    // draws_since starts from the first counted draw and not from the top of the file: otherwise
    // each of its values would be larger by skip.
    EXPECT_EQ(skipped.out, removed.out) << k << " of " << pool << ", --draws " << draws << " --skip " << skip;
  }
}

// The pool's largest number drawn is counted, at K = 1 and at K = 20 of 99;
// and under a locale whose decimal sign is a comma (made by the test set-up)
// the CSV keeps its points, while the text is written as that locale writes.
TEST(DrawsStats, TheLargestNumberAndADecimalComma) {
  struct Row {
    std::string file;
    std::string number99;  // the CSV's row of 99
    std::string number80;
  };
  const Row rows[] = {
      // 2 draws of 1 of 99: 2/99 = 0.020 expected, variance 2 * 1/99 * 98/99.
      {" 1 99\r\n   2  99\r\n   1  01\r\n", "number,99,1,0.020,6.93,0", "number,80,0,0.020,-0.14,"},
      // 2 draws of 20 of 99, the newest 99 down to 80: 40/99 = 0.404.
      {"20 99\r\n   2  9998979695949392919089888786858483828180\r\n"
       "   1  0102030405060708091011121314151617181920\r\n",
       "number,99,1,0.404,1.05,0", "number,80,1,0.404,1.05,0"},
  };
  // LOCPATH points the C library at the locales built for the tests, so the decimal comma does not
  // depend on what the machine has installed.
  const std::vector<std::string> comma = {"LC_ALL=ru_RU.UTF-8", "LANGUAGE=", "LOCPATH=" LOTTERY_TEST_LOCALES};
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("Tyraji.txt", row.file);
    const RunResult csv = runDraws(dir, {"stats", "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    // The line feeds at both ends make it a match of the whole row: an extra field or a longer
    // last value would not pass.
    EXPECT_NE(csv.out.find("\n" + row.number99 + "\n"), std::string::npos) << csv.out.substr(0, 2000);
    EXPECT_NE(csv.out.find("\n" + row.number80 + "\n"), std::string::npos) << row.number80;
    const RunResult commaCsv = runDraws(dir, {"stats", "--format", "csv"}, comma);
    EXPECT_EQ(commaCsv.exitCode, 0);
    EXPECT_EQ(commaCsv.err, "");
    // The comparison is with the run in the usual test locale, so a comma in any figure, which
    // would also split a field in two, would show here.
    EXPECT_EQ(commaCsv.out, csv.out);
    // The text in that locale: Russian words, and the figures with a comma.
    const RunResult text = runDraws(dir, {"stats"}, comma);
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("Случай даёт"), std::string::npos);
    // The search begins at column 10, past the comma after 99, so it finds the one after the
    // count; the five characters behind it are the expected value, 0.020 or 0.404.
    const std::string expected = row.number99.substr(row.number99.find(',', 10) + 1, 5);
    // The text shows one decimal, so 0.404 is looked for as 0,4 and, in the next check, must not
    // appear as 0.4.
    EXPECT_NE(text.out.find(expected.substr(0, 1) + "," + expected.substr(2, 1)), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find(expected.substr(0, 3)), std::string::npos) << "a point in " << expected.substr(0, 3);
  }
}

// --compare sets the period beside as many draws just before it, in text and
// on the page; --title names the lottery above the period and is the page's
// title; the CSV holds neither.
TEST(DrawsStats, TheComparisonAndTheTitle) {
  ScratchDir dir;
  dir.write("small.txt", kSmallGame);
  // The draws 1 5 and 2 5 against 1 2 and 3 4: each number expects half its
  // count in each. Off by none for 1 and 2, by 1/2 for 3 and 4 (1/2 + 1/2 each),
  // by 1 for 5 (1 + 1): 4, times 4/3, on 4 degrees of freedom: p = e^(-8/3) 11/3.
  RunResult run = runDraws(dir, {"stats", "--draws", "2", "--compare", "--title", "Small <game>", "small.txt"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  // The inner find gives the first line feed and the outer one the second, so exactly two lines
  // are compared: the title and the line of the period.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n', run.out.find('\n') + 1) + 1),
            "Small <game>\n"
            "small.txt: lottery 2 of 5, 2 draws, No. 3 to 4 (lines 2 to 3), dated 2024-03-01 to 2024-03-08\n");
  const std::string tail = "\nBeside the period just before it: 2 draws, No. 1 to 2 (lines 4 to 5)\n"
                           "Chi-square 5.33 with 4 degrees of freedom, p = 0.255\n"
                           "The two periods differ as much as chance makes them differ: pure chance gives two "
                           "periods this different or more 3 times in 10\n";
  // Fatal, because with a shorter output the subtraction below would wrap around and substr would
  // throw.
  ASSERT_GT(run.out.size(), tail.size());
  EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
  // The page: the title, the period in the first heading, the comparison.
  run = runDraws(dir, {"stats", "--draws", "2", "--compare", "--title", "Small <game>", "--format", "html",
                       "small.txt"});
  // The title holds angle brackets, so the page must show it escaped in both places, in the title
  // element and in the heading, while the text report above prints it as given.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("<title>Small &lt;game&gt;</title>"), std::string::npos);
  EXPECT_NE(run.out.find("<h1><span class=\"title\">Small &lt;game&gt;</span><br>Lottery 2 of 5: what the draws of "
                         "small.txt say<br><small class=\"period\">2 draws, No. 3 to 4 (lines 2 to 3), dated "
                         "2024-03-01 to 2024-03-08</small></h1>"),
            std::string::npos);
  EXPECT_NE(run.out.find("<p>2 draws, No. 1 to 2 (lines 4 to 5).</p>\n<p class=\"verdict\">The two periods differ "
                         "as much as chance makes them differ: pure chance gives two periods this different or more "
                         "3 times in 10. <small>Chi-square 5.33 with 4 degrees of freedom, p = 0.255</small></p>"),
            std::string::npos);
  // The CSV is the same with them or without.
  const RunResult plain = runDraws(dir, {"stats", "--draws", "2", "--format", "csv", "small.txt"});
  run = runDraws(dir, {"stats", "--draws", "2", "--compare", "--title", "x", "--format", "csv", "small.txt"});
  EXPECT_EQ(run.out, plain.out);
  // With --skip, the period before is below the skipped and counted draws.
  run = runDraws(dir, {"stats", "--draws", "1", "--skip", "1", "--compare", "small.txt"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("\nBeside the period just before it: 1 draw, No. 2 (line 4)\n"), std::string::npos);
  // Too few draws below the period, at the edge: 2 of 4 draws leave 2 below
  // them, 3 leave 1.
  for (const char* draws : {"2", "3"}) {
    run = runDraws(dir, {"stats", "--draws", draws, "--compare", "small.txt"});
    EXPECT_EQ(run.exitCode, draws[0] == '2' ? 0 : 2) << draws;
  }
  // run still holds the last pass of the loop, with 3 draws, so these checks are about the
  // refusal. Its noun follows the second figure: 1 draw below it, although the sentence also names
  // 3 draws.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "lottery-draws: --compare sets the period beside the 3 draws before it, but small.txt holds 1 draw below "
            "it\n");
  // Without --draws the whole file is the period and nothing lies below it, the extreme case of
  // the same refusal.
  run = runDraws(dir, {"stats", "--compare", "small.txt"}, kRussian);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "lottery-draws: --compare сравнивает период с 4 тиражами перед ним, а в small.txt под ним 0 "
                     "тиражей\n");
}

// A report that cannot be written whole is a failure, and leaves no half of it.
TEST(DrawsStats, AReportThatCannotBeWritten) {
  ScratchDir dir;
  dir.write("Tyraji.txt", testing_support::exampleFile("Tyraji.txt"));
  testing_support::RunOptions options;
  options.program = LOTTERY_DRAWS_PROGRAM;
  options.environment = kEnglish;
  options.arguments = {"stats", "--format", "html", "--output", "page.html"};
  // The page is longer than 4096 bytes, so the write fails partway, after some of it could already
  // be on the disk. That is the case in which half a file might stay behind, which a folder that
  // cannot be written to would not show.
  options.fileSizeLimit = 4096;
  RunResult run = testing_support::runProgram(dir, options);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "lottery-draws: cannot write page.html: File too large\n");
  EXPECT_FALSE(dir.exists("page.html"));
  options.arguments = {"stats"};
  options.fileSizeLimit = -1;
  // Every write to /dev/full fails as on a full disk. The output may sit in a buffer until it is
  // flushed, so the program must also notice a failure that comes only at the end. The file size
  // limit is taken back first, so that this run fails for one reason alone.
  options.stdoutToDevFull = true;
  run = testing_support::runProgram(dir, options);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "lottery-draws: cannot write the standard output\n");
}

// Only counts are kept: half a million draws take no more memory than three.
TEST(DrawsStats, MemoryStaysFlatWhateverTheNumberOfDraws) {
  ScratchDir dir;
  dir.write("many.txt", longDrawsFile(500000));
  dir.write("few.txt", " 6 45\r\n   3  010203040506\r\n   2  010203040506\r\n   1  010203040506\r\n");
  // The pages go to files: the page read back from standard output would
  // grow this process between the two runs, and a child's peak counts what
  // it shares of this process until it starts the program.
  const RunResult few = runDraws(dir, {"stats", "--format", "html", "--output", "few.html", "few.txt"});
  const RunResult lots = runDraws(dir, {"stats", "--format", "html", "--output", "many.html", "many.txt"});
  EXPECT_EQ(few.exitCode, 0);
  // Only the first 400 characters of the errors are shown, since a file of this length could bring
  // a very long list of problems.
  ASSERT_EQ(lots.exitCode, 0) << lots.err.substr(0, 400);
  // The page names the number of draws, which proves that the large file was really counted and
  // that the small memory is not that of a run that stopped early.
  EXPECT_NE(dir.read("many.html").find("500000"), std::string::npos);
  // The margin of 1024 KiB allows for the noise between two runs but not for keeping the draws:
  // three bytes for each of the 500000 would already come to about 1465 KiB.
  EXPECT_LT(lots.maxResidentKb, few.maxResidentKb + 1024) << "few draws: " << few.maxResidentKb << " KiB";
}

}  // namespace
