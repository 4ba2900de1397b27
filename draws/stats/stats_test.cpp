/*
 * Checks the stats from a draws file's bytes to the finished text, CSV and page. Most tests feed a
 * small file held in memory through countBytes, which runs countDraws and gathers the problems it
 * reports, then hand the counts to makeReport and compare the report or what a writer makes of it.
 * The wording and rounding functions are also called directly with chosen values. Draws stand
 * newest first in these files, and many expected figures can be worked out by hand from the few
 * draws given.
 */
#include "draws/stats/stats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "draws/draws_check_test_cases.h"
#include "draws/figures.h"
#include "draws/stats/stats_formats.h"
#include "draws/stats/stats_test_game.h"
#include "draws/stats/stats_words.h"

namespace draws {
namespace {

using testing::Collected;
using testing::collect;

// No file can hold this many draws, so as a limit it leaves none out.
constexpr int64_t kAllDraws = INT64_MAX;

// Counts the draws of a file given as a string. The stream reads straight from copy, which
// therefore has to live until fclose; its length leaves out the zero added at the end, so the
// parser meets only the given bytes.
DrawsCounted countBytes(const std::string& bytes, int64_t limit, Collected& collected) {
  std::string copy = bytes + '\0';
  std::FILE* file = fmemopen(copy.data(), bytes.size(), "rb");
  const DrawsCounted counted = countDraws(file, Period{limit, 0, 0, 0}, collect, &collected);
  std::fclose(file);
  return counted;
}

using draws::testing::kSmallGame;

// The same four draws (1 5, 2 5, 1 2, 3 4, newest first) counted with three limits. With a limit
// of 1 only 0105 counts: the digit 0 twice, 1 and 5 once. A limit of 2 adds 0205, which makes four
// zeros and puts the number 2 one draw back.
TEST(StatsCount, DigitsNumbersAbsencesAndDates) {
  struct Row {
    int64_t limit;
    std::vector<int64_t> digits;      // 0 to 9
    std::vector<int64_t> numbers;     // 1 to 5
    std::vector<int64_t> since;       // 1 to 5, -1: never
    int64_t lastLine;
    const char* earliest;
    const char* latest;
  };
  const Row rows[] = {
      {1, {2, 1, 0, 0, 0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 1}, {0, -1, -1, -1, 0}, 2, "2024-03-08", "2024-03-08"},
      {2, {4, 1, 1, 0, 0, 2, 0, 0, 0, 0}, {1, 1, 0, 0, 2}, {0, 1, -1, -1, 0}, 3, "2024-03-01", "2024-03-08"},
      {kAllDraws, {8, 2, 2, 1, 1, 2, 0, 0, 0, 0}, {2, 2, 1, 1, 2}, {0, 1, 3, 3, 0}, 5, "2024-03-01", "2024-03-08"},
  };
  for (const Row& row : rows) {
    Collected collected;
    const DrawsCounted counted = countBytes(kSmallGame, row.limit, collected);
    EXPECT_TRUE(collected.problems.empty());
    // The limit narrows only the counting: the whole file is still checked, so all four draws show
    // here even when one is counted.
    EXPECT_EQ(counted.check.draws, 4);
    EXPECT_EQ(counted.lottery.numbersPerDraw, 2);
    EXPECT_EQ(counted.lottery.poolSize, 5);
    EXPECT_EQ(counted.draws, row.limit == kAllDraws ? 4 : row.limit);
    EXPECT_EQ(counted.span.newestLine, 2);
    EXPECT_EQ(counted.span.oldestLine, row.lastLine);
    EXPECT_EQ(std::vector<int64_t>(counted.digitCounts, counted.digitCounts + 10), row.digits) << row.limit;
    // The counts by number are indexed by the number itself, so the comparison starts at slot 1;
    // the digits above start at slot 0.
    EXPECT_EQ(std::vector<int64_t>(counted.numberCounts + 1, counted.numberCounts + 6), row.numbers) << row.limit;
    EXPECT_EQ(std::vector<int64_t>(counted.drawsSince + 1, counted.drawsSince + 6), row.since) << row.limit;
    EXPECT_EQ(isoDate(counted.span.earliestDate), row.earliest);
    EXPECT_EQ(isoDate(counted.span.latestDate), row.latest);
  }
}

// Only YYYY-MM-DD after a blank counts as a date, for the count and for the
// check it reads the file through alike.
TEST(StatsCount, WhatIsADate) {
  // The undated rows fail one by one: no blank before the date, a month of one digit, a letter
  // straight after, the day first, a day of one digit, and nothing at all.
  struct Row {
    const char* after;  // what follows the numbers
    const char* date;
  };
  const Row rows[] = {
      {"  2024-03-08", "2024-03-08"}, {"\t2024-03-08 note", "2024-03-08"}, {"2024-03-08", ""},
      {"  2024-3-08", ""},            {"  2024-03-08x", ""},               {"  08.03.2024", ""},
      {"  2024-03-0", ""},            {"", ""},
  };
  for (const Row& row : rows) {
    Collected collected;
    const DrawsCounted counted = countBytes(std::string(" 2  5\n   1  0102") + row.after + "\n", kAllDraws, collected);
    // Text that is not a date is still no problem of the file; it only leaves the draw undated.
    ASSERT_TRUE(collected.problems.empty()) << row.after;
    const bool dated = row.date[0] != '\0';
    EXPECT_EQ(dated ? isoDate(counted.span.earliestDate) : "", row.date) << row.after;
    EXPECT_EQ(counted.span.fileDated, dated ? 1 : 0) << row.after;
    // Compared in the undated rows too, so the count and the check must also agree on how they
    // store a missing date.
    EXPECT_EQ(counted.check.firstDate, counted.span.earliestDate) << row.after;
  }
}

// Two bad draws in a row: 6 is outside a pool of 5, and 1 comes twice. Both have to be reported,
// in the order of the file, so reading must go on after the first.
TEST(StatsCount, AFileWithProblemsHasThemAll) {
  Collected collected;
  const DrawsCounted counted = countBytes(" 2  5\n   2  0106\n   1  0101\n", kAllDraws, collected);
  ASSERT_EQ(collected.problems.size(), 2u);
  EXPECT_EQ(collected.problems[0].kind, DrawsProblemKind::numberOutsidePool);
  EXPECT_EQ(collected.problems[1].kind, DrawsProblemKind::repeatedNumber);
  EXPECT_EQ(counted.check.problems, 2);
}

// The numbers 1 to 5 come 2, 2, 1, 1 and 2 times and were last drawn 0, 1, 3, 3 and 0 draws ago.
// Equal numbers stand in rising order in all three rankings, so the least frequent list is not the
// most frequent one reversed.
TEST(StatsReport, RankingsTieToTheSmallerNumber) {
  Collected collected;
  const StatsReport report = makeReport("small.txt", countBytes(kSmallGame, kAllDraws, collected));
  EXPECT_EQ(report.listed, 5);
  EXPECT_EQ(std::vector<int32_t>(report.mostFrequent, report.mostFrequent + 5), (std::vector<int32_t>{1, 2, 5, 3, 4}));
  EXPECT_EQ(std::vector<int32_t>(report.leastFrequent, report.leastFrequent + 5),
            (std::vector<int32_t>{3, 4, 1, 2, 5}));
  EXPECT_EQ(std::vector<int32_t>(report.longestAbsent, report.longestAbsent + 5),
            (std::vector<int32_t>{3, 4, 2, 1, 5}));
  // 16 digits, 8 of them 0.
  EXPECT_EQ(report.totalDigits, 16);
  EXPECT_DOUBLE_EQ(report.digits[0].share, 0.5);
  // With a pool of 5 each number is written with a leading 0, so each draw holds exactly two
  // zeros. That count cannot vary, and there is no deviation to divide by.
  EXPECT_FALSE(report.digits[0].hasZ);
}

// Never drawn is stored as -1, which as a plain number would sort behind a 0. Here 1, 3, 4, 6 and
// 7 must come before 5, last drawn one draw ago, and 2, in the newest draw; 8 and 9 are absent too
// but fall outside the first five.
TEST(StatsReport, AbsentNumbersComeFirstAmongTheLongestAbsent) {
  Collected collected;
  const StatsReport report =
      makeReport("small.txt", countBytes(" 1  9\n   3  02\n   2  05\n   1  02\n", kAllDraws, collected));
  EXPECT_EQ(std::vector<int32_t>(report.longestAbsent, report.longestAbsent + 5),
            (std::vector<int32_t>{1, 3, 4, 6, 7}));
}

TEST(StatsReport, TheVerdictInWords) {
  struct Row {
    double pValue;
    const char* words;
  };
  const char* const even = "The numbers are as even as chance makes them: pure chance comes out this uneven or more ";
  const char* const uneven =
      "The numbers are less even than chance usually makes them: pure chance comes out this uneven or more only ";
  // The rows stand on both sides of each change of scale. 0.095 is 0.95 in 10 and rounds to 1 time
  // in 10, while 0.0949 goes over to hundredths and gives 9. At the bottom 0.0005 still rounds up
  // to 1 in 1000, and 0.000499 does not.
  const Row rows[] = {
      {1.0, "almost every time"},   {0.95, "almost every time"}, {0.949, "9 times in 10"},
      {0.7, "7 times in 10"},       {0.095, "1 time in 10"},     {0.0949, "9 times in 100"},
      {0.05, "5 times in 100"},     {0.0499, "5 times in 100"},  {0.0095, "1 time in 100"},
      {0.0094, "9 times in 1000"},  {0.0005, "1 time in 1000"},  {0.000499, "less than once in 1000"},
      {0.0, "less than once in 1000"},
  };
  for (const Row& row : rows) {
    const std::string words = evennessInWords({true, 1.0, 4, row.pValue});
    // The opening turns at 0.05 itself, before any rounding: 0.05 and 0.0499 both read 5 times in
    // 100, yet only the second is called less even than usual.
    EXPECT_EQ(words, std::string(row.pValue >= 0.05 ? even : uneven) + row.words) << row.pValue;
  }
  EXPECT_EQ(evennessInWords({false, 0, 0, 0}),
            "Every draw takes the whole pool: the numbers cannot be more or less even");
}

// The digits chance favours, named from the pool: those that more of its
// numbers, written with two digits, hold than the average digit.
TEST(StatsReport, TheDigitsChanceFavoursInEachPool) {
  struct Row {
    const char* header;
    const char* words;
  };
  const char* const many = "Chance gives the digits unequal counts: the digits ";
  const char* const after = " stand in more of the pool's numbers than the average digit does.";
  // In a pool of 99 the digit 0 is written 18 times and each other digit 20 times, against an
  // average of 198 / 10 = 19.8, so it is 0 that drops out. In a pool of 45 the average is 9: 0
  // stands 13 times, but 5 only 5 times.
  const Row rows[] = {
      {" 6 45", "0-4"}, {" 6 59", "0-5"}, {"20 80", "0-7"}, {" 6 99", "1-9"},
      // 01 to 12: the digit 0 ten times, 1 five times, the average 2.4.
      {" 3 12", "0, 1"},
  };
  for (const Row& row : rows) {
    Collected collected;
    // The single draw must hold as many numbers as the header asks for, or the file would have
    // problems; the header's first two characters choose between 20, 6 and 3 numbers.
    const StatsReport report =
        makeReport("pool.txt", countBytes(std::string(row.header) + "\n   1  " +
                                              (row.header[0] == '2' ? "0102030405060708091011121314151617181920"
                                                                    : row.header[1] == '6' ? "010203040506" : "010203") +
                                              "\n",
                                          kAllDraws, collected));
    ASSERT_TRUE(collected.problems.empty()) << row.header;
    EXPECT_EQ(commonDigitsInWords(report.commonDigits), std::string(many) + row.words + after) << row.header;
  }
  // 01 to 05: the digit 0 alone.
  EXPECT_EQ(commonDigitsInWords({0}), "Chance gives the digits unequal counts: the digit 0 stands in more of the "
                                      "pool's numbers than the average digit does.");
}

// The text's short table of the sums: bands of a round width from the least
// sum to the largest, each with the chance of all its sums.
TEST(StatsFormats, TheSumsOfTheTextInBands) {
  // One draw with the least sum of 6 of 45 and one with the largest, so the table must reach from
  // end to end. The bands are 20 wide on round numbers, and only the outer two are cut short, at
  // 21 and 255. The draw of sum 21 is the newer, hence 0 draws since against 1.
  Collected collected;
  const StatsReport report =
      makeReport("big.txt", countBytes(" 6 45\n   2  010203040506\n   1  404142434445\n", kAllDraws, collected));
  const std::string text = statsText(report);
  const size_t table = text.find("The sum of a draw's numbers:\n");
  ASSERT_NE(table, std::string::npos);
  std::vector<std::string> bands;
  std::istringstream lines(text.substr(table));
  std::string line;
  // The first line read is the table's caption, already found above, and the second its column
  // heads. The bands then run to the next blank line, each cut to its first 49 characters.
  std::getline(lines, line);
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line) && !line.empty()) bands.push_back(line.substr(0, 49));
  // The draws sum to 21 and 255, the least and the largest of 6 of 45: the
  // bands at the ends are rare enough for z to be far out.
  const std::vector<std::string> expected = {
      "  21-39      1           0.0  +63.93            0", "  40-59      0           0.0   -0.08        never",
      "  60-79      0           0.0   -0.21        never", "  80-99      0           0.2   -0.41        never",
      "100-119      0           0.3   -0.64        never", "120-139      0           0.5   -0.81        never",
      "140-159      0           0.5   -0.79        never", "160-179      0           0.3   -0.61        never",
      "180-199      0           0.1   -0.38        never", "200-219      0           0.0   -0.18        never",
      "220-239      0           0.0   -0.06        never", "240-255      1           0.0  +90.42            1"};
  EXPECT_EQ(bands, expected);
  // The bands hold every set: their chances add up to the two draws.
  double chance = 0;
  // Adds up the unrounded chances of the single sums in the report, as the one decimal shown in
  // the text would lose most of the small ones.
  for (const ShapeRow& row : report.sums) chance += row.chance.expected;
  EXPECT_NEAR(chance, 2, 1e-12);
}

// Compares the whole file, so order, decimals and empty fields all count. A z is (count -
// expected) / root of the variance: for the digit 1 it is (2 - 1.6) / 0.98 = 0.41, for the sum 7
// it is (2 - 0.8) / 0.8 = 1.50. Digits 6 to 9 cannot occur in this pool and so have no z. The last
// field is empty for digits and for whatever was never drawn.
TEST(StatsFormats, CsvEveryByte) {
  Collected collected;
  const StatsReport report = makeReport("small.txt", countBytes(kSmallGame, kAllDraws, collected));
  // 4 draws of 2 of 5: digit 0 exactly 8 (no z); digits 1-5 expected
  // 4 * 2/5 = 1.6 with variance 4 * 2 * 4/25 * 3/4 = 0.96; each number
  // expected 1.6 with variance 4 * 0.4 * 0.6 = 0.96.
  EXPECT_EQ(statsCsv(report),
            "kind,value,count,expected,z,draws_since\n"
            "digit,0,8,8.000,,\n"
            "digit,1,2,1.600,0.41,\n"
            "digit,2,2,1.600,0.41,\n"
            "digit,3,1,1.600,-0.61,\n"
            "digit,4,1,1.600,-0.61,\n"
            "digit,5,2,1.600,0.41,\n"
            "digit,6,0,0.000,,\n"
            "digit,7,0,0.000,,\n"
            "digit,8,0,0.000,,\n"
            "digit,9,0,0.000,,\n"
            "number,1,2,1.600,0.41,0\n"
            "number,2,2,1.600,0.41,1\n"
            "number,3,1,1.600,-0.61,3\n"
            "number,4,1,1.600,-0.61,3\n"
            "number,5,2,1.600,0.41,0\n"
            // The draws 1 5, 2 5, 1 2, 3 4. Of the ten pairs of 2 of 5 a draw
            // holds one: p = 0.1, 0.4 expected, variance 4 * 0.1 * 0.9 = 0.36.
            // Three of the numbers are odd (1, 3, 5), two low (1, 2): none, one
            // or both of a draw with the chances 1, 6, 3 and 3, 6, 1 in 10. The
            // sums 3 to 9 come from 1, 1, 2, 2, 2, 1, 1 of the ten sets; a run
            // (1 2, 2 3, 3 4, 4 5) from four of them.
            "pair,1-2,1,0.400,1.00,2\n"
            "pair,1-3,0,0.400,-0.67,\n"
            "pair,1-4,0,0.400,-0.67,\n"
            "pair,1-5,1,0.400,1.00,0\n"
            "pair,2-3,0,0.400,-0.67,\n"
            "pair,2-4,0,0.400,-0.67,\n"
            "pair,2-5,1,0.400,1.00,1\n"
            "pair,3-4,1,0.400,1.00,3\n"
            "pair,3-5,0,0.400,-0.67,\n"
            "pair,4-5,0,0.400,-0.67,\n"
            "odd,0,0,0.400,-0.67,\n"
            "odd,1,3,2.400,0.61,1\n"
            "odd,2,1,1.200,-0.22,0\n"
            "low,0,1,1.200,-0.22,3\n"
            "low,1,2,2.400,-0.41,0\n"
            "low,2,1,0.400,1.00,2\n"
            "sum,3,1,0.400,1.00,2\n"
            "sum,4,0,0.400,-0.67,\n"
            "sum,5,0,0.800,-1.00,\n"
            "sum,6,1,0.800,0.25,0\n"
            "sum,7,2,0.800,1.50,1\n"
            "sum,8,0,0.400,-0.67,\n"
            "sum,9,0,0.400,-0.67,\n"
            "run,0,2,2.400,-0.41,0\n"
            "run,1,2,1.600,0.41,2\n");
}

// A negative value that rounds to nothing must lose its minus sign, as -0.004 does at two
// decimals, while -0.005001 just reaches -0.01 and keeps it. With no decimals there is no point
// either.
TEST(StatsFormats, FixedPoint) {
  struct Row {
    double value;
    int decimals;
    const char* text;
  };
  const Row rows[] = {{1.6, 3, "1.600"}, {-0.004, 2, "0.00"}, {-0.005001, 2, "-0.01"}, {2.345, 1, "2.3"},
                      {0, 0, "0"},       {-1e-9, 3, "0.000"}, {270.4, 3, "270.400"}};
  for (const Row& row : rows) EXPECT_EQ(fixedPoint(row.value, row.decimals), row.text) << row.value;
}

// The page holds every bar with its value, and nothing that reaches out.
TEST(StatsFormats, ThePageIsSelfContained) {
  Collected collected;
  // The file's name carries markup characters on purpose: the page shows the name, and it may
  // appear there only in escaped form.
  const StatsReport report = makeReport("a<b>&.txt", countBytes(kSmallGame, kAllDraws, collected));
  const std::string page = statsHtml(report);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  // The search covers the whole page, so not even a namespace address on an inline SVG would pass.
  EXPECT_EQ(page.find("http"), std::string::npos);
  EXPECT_EQ(page.find("a<b>"), std::string::npos);
  EXPECT_NE(page.find("a&lt;b&gt;&amp;.txt"), std::string::npos);
  // A digit that never came still has its bar, with a count of 0.
  EXPECT_NE(page.find("data-kind=\"digit\" data-value=\"9\" data-count=\"0\""), std::string::npos);
  EXPECT_NE(page.find("data-kind=\"number\" data-value=\"5\" data-count=\"2\""), std::string::npos);
  EXPECT_NE(page.find("data-kind=\"since\" data-value=\"3\" data-since=\"3\""), std::string::npos);
  EXPECT_NE(page.find("2024-03-01"), std::string::npos);
}

}  // namespace
}  // namespace draws
