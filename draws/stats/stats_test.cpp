#include "draws/stats/stats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "draws/stats/stats_formats.h"
#include "draws/stats/stats_test_game.h"

namespace draws {
namespace {

struct Collected {
  std::vector<Problem> problems;
};

void collect(void* context, const Problem& problem) { static_cast<Collected*>(context)->problems.push_back(problem); }

constexpr int64_t kAllDraws = INT64_MAX;

DrawsCounted countBytes(const std::string& bytes, int64_t limit, Collected& collected) {
  std::string copy = bytes + '\0';
  std::FILE* file = fmemopen(copy.data(), bytes.size(), "rb");
  const DrawsCounted counted = countDraws(file, Period{limit, 0, 0, 0}, collect, &collected);
  std::fclose(file);
  return counted;
}

using draws::testing::kSmallGame;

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
    EXPECT_EQ(counted.check.draws, 4);
    EXPECT_EQ(counted.lottery.numbersPerDraw, 2);
    EXPECT_EQ(counted.lottery.poolSize, 5);
    EXPECT_EQ(counted.draws, row.limit == kAllDraws ? 4 : row.limit);
    EXPECT_EQ(counted.span.newestLine, 2);
    EXPECT_EQ(counted.span.oldestLine, row.lastLine);
    EXPECT_EQ(std::vector<int64_t>(counted.digitCounts, counted.digitCounts + 10), row.digits) << row.limit;
    EXPECT_EQ(std::vector<int64_t>(counted.numberCounts + 1, counted.numberCounts + 6), row.numbers) << row.limit;
    EXPECT_EQ(std::vector<int64_t>(counted.drawsSince + 1, counted.drawsSince + 6), row.since) << row.limit;
    EXPECT_EQ(isoDate(counted.span.earliestDate), row.earliest);
    EXPECT_EQ(isoDate(counted.span.latestDate), row.latest);
  }
}

// Only YYYY-MM-DD after a blank counts as a date.
TEST(StatsCount, WhatIsADate) {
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
    ASSERT_TRUE(collected.problems.empty()) << row.after;
    const bool dated = row.date[0] != '\0';
    EXPECT_EQ(dated ? isoDate(counted.span.earliestDate) : "", row.date) << row.after;
    EXPECT_EQ(counted.span.fileDated, dated ? 1 : 0) << row.after;
  }
}

TEST(StatsCount, AFileWithProblemsHasThemAll) {
  Collected collected;
  const DrawsCounted counted = countBytes(" 2  5\n   2  0106\n   1  0101\n", kAllDraws, collected);
  ASSERT_EQ(collected.problems.size(), 2u);
  EXPECT_EQ(collected.problems[0].kind, ProblemKind::numberOutsidePool);
  EXPECT_EQ(collected.problems[1].kind, ProblemKind::repeatedNumber);
  EXPECT_EQ(counted.check.problems, 2);
}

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
  EXPECT_FALSE(report.digits[0].hasZ);
}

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
  const Row rows[] = {
      {1.0, "almost every time"},   {0.95, "almost every time"}, {0.949, "9 times in 10"},
      {0.7, "7 times in 10"},       {0.095, "1 time in 10"},     {0.0949, "9 times in 100"},
      {0.05, "5 times in 100"},     {0.0499, "5 times in 100"},  {0.0095, "1 time in 100"},
      {0.0094, "9 times in 1000"},  {0.0005, "1 time in 1000"},  {0.000499, "less than once in 1000"},
      {0.0, "less than once in 1000"},
  };
  for (const Row& row : rows) {
    const std::string words = evennessInWords({true, 1.0, 4, row.pValue});
    EXPECT_EQ(words, std::string(row.pValue >= 0.05 ? even : uneven) + row.words) << row.pValue;
  }
  EXPECT_EQ(evennessInWords({false, 0, 0, 0}),
            "Every draw takes the whole pool: the numbers cannot be more or less even");
}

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
            "number,5,2,1.600,0.41,0\n");
}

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
  const StatsReport report = makeReport("a<b>&.txt", countBytes(kSmallGame, kAllDraws, collected));
  const std::string page = statsHtml(report);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("http"), std::string::npos);
  EXPECT_EQ(page.find("a<b>"), std::string::npos);
  EXPECT_NE(page.find("a&lt;b&gt;&amp;.txt"), std::string::npos);
  EXPECT_NE(page.find("data-kind=\"digit\" data-value=\"9\" data-count=\"0\""), std::string::npos);
  EXPECT_NE(page.find("data-kind=\"number\" data-value=\"5\" data-count=\"2\""), std::string::npos);
  EXPECT_NE(page.find("data-kind=\"since\" data-value=\"3\" data-since=\"3\""), std::string::npos);
  EXPECT_NE(page.find("2024-03-01"), std::string::npos);
}

}  // namespace
}  // namespace draws
