// The tally of the digits read and each ranked count's share, through the
// recording stand-in of the statements: which cells are counted, the count
// lines in digit order, and the quotient each share asks for.
#include "digits/tally.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/recording_statements.h"
#include "tests/support/run_program.h"

namespace {

using namespace testing_support;

// What a recorded body works on: static, since the body is a plain function.
digits::DrawTable table;
int32_t drawCount;
int32_t digitsPerDraw;
digits::DigitTally tally;
constexpr recio::UnitDesignator kReport = recio::unitNumbered(3);

void tallyTheTable() { digits::tallyDigits(table, drawCount, digitsPerDraw, tally, kReport); }

// The recorded count line of each digit, as the report takes them.
std::string countLines(const std::vector<int32_t>& counts) {
  std::string lines;
  for (size_t digit = 0; digit < counts.size(); ++digit) {
    lines += "beginWrite 3 DigitCountLayout " + std::to_string(digit) + " " + std::to_string(counts[digit]) + "\nendWrite\n";
  }
  return lines + "returned\n";
}

TEST(TallyDigits, CountsTheCellsReadAndWritesOneLinePerDigit) {
  struct Row {
    const char* what;
    std::vector<std::vector<int32_t>> draws;  // the cells of each draw, from column 1
    int32_t drawCount;
    int32_t digitsPerDraw;
    std::vector<int32_t> counts;  // of digits 0 to 9
  };
  const std::vector<Row> rows = {
      {"two draws of three digits", {{0, 5, 9}, {5, 5, 1}}, 2, 3, {1, 1, 0, 0, 0, 3, 0, 0, 0, 1}},
      // Only the draws and columns within the bounds are counted.
      {"cells beyond the bounds", {{1, 2, 3}, {4, 4, 4}}, 1, 2, {0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      // A cell holding no digit counts under none: both edges of 0 to 9.
      {"cells that are no digit", {{-1, 0, 9, 10, 99}}, 1, 5, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"no draws", {{1, 2}}, 0, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"draws below one", {{1, 2}}, -3, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"columns below one", {{1, 2}}, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"the whole table",
       std::vector<std::vector<int32_t>>(digits::kMaxDraws, std::vector<int32_t>(digits::kMaxDigitsPerDraw, 7)),
       digits::kMaxDraws, digits::kMaxDigitsPerDraw, {0, 0, 0, 0, 0, 0, 0, digits::kMaxDraws * digits::kMaxDigitsPerDraw, 0, 0}},
  };
  for (const Row& row : rows) {
    table = digits::DrawTable{};
    // Every cell outside the row's draws holds a digit, to show it is not counted.
    for (auto& draw : table.drawDigits) {
      for (int32_t& cell : draw) cell = 8;
    }
    for (size_t i = 0; i < row.draws.size(); ++i) {
      for (size_t j = 0; j < row.draws[i].size(); ++j) table.drawDigits[i][j] = row.draws[i][j];
    }
    drawCount = row.drawCount;
    digitsPerDraw = row.digitsPerDraw;
    const Recording recording = recordRun(&tallyTheTable, {});
    EXPECT_EQ(recording.lines, countLines(row.counts)) << row.what;
  }
}

void shareOfEachPosition() {
  tally = digits::DigitTally{};
  const int32_t counts[digits::kDigitKinds] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 2147483647};
  for (int32_t r = 0; r < digits::kDigitKinds; ++r) tally.digitCounts[r] = counts[r];
  tally.totalDigits = 36;
  for (int32_t r = 1; r <= digits::kDigitKinds; ++r) digits::computePercent(tally, r);
  // The answers, in the stand-in's numbering, must stand at their positions.
  for (int32_t r = 1; r <= digits::kDigitKinds; ++r) {
    if (tally.digitPercent[r - 1] != static_cast<float>(r)) _exit(50 + r);
  }
}

// Each share is the count times 100 over the total, asked of the services in
// double precision (exact for every 32-bit count), and lands at its position.
TEST(ComputePercent, AsksForCountTimesAHundredOverTheTotal) {
  const Recording recording = recordRun(&shareOfEachPosition, {});
  EXPECT_EQ(recording.lines,
            "checkedQuotient 0 / 36 -> 1\n"
            "checkedQuotient 100 / 36 -> 2\n"
            "checkedQuotient 200 / 36 -> 3\n"
            "checkedQuotient 300 / 36 -> 4\n"
            "checkedQuotient 400 / 36 -> 5\n"
            "checkedQuotient 500 / 36 -> 6\n"
            "checkedQuotient 600 / 36 -> 7\n"
            "checkedQuotient 700 / 36 -> 8\n"
            "checkedQuotient 800 / 36 -> 9\n"
            "checkedQuotient 214748364700 / 36 -> 10\n"
            "returned\n");
  EXPECT_EQ(recording.exitCode, kRoutineReturned);
}

}  // namespace
