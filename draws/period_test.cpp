/*
 * Checks how period options are read, which draws a period takes and how the outcome is worded,
 * using small draws files held in memory. The option table goes straight to readPeriod; the other
 * tests run checkDraws, which hands the draws to filterDraw, with a Filtering passed along as the
 * context to collect the result. Span, shortfall and description are read from the filter after
 * the pass. The expected sentences are the untranslated English ones, so they match only while no
 * translation is in force.
 */
#include "draws/period.h"

#include <gtest/gtest.h>

#include "recio/input_editing.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace draws {
namespace {

// Each row gives either a refusal, compared word for word, or the four numbers of the resulting
// Period.
TEST(Period, TheOptionsReadAndRefused) {
  struct Row {
    // Filled by position in the rows: {5, true, 3, true} sets draws, drawsGiven, skip and
    // skipGiven. Reordering the fields of PeriodOptions would change what the rows ask.
    PeriodOptions options;
    Period period;         // where taken
    const char* refusal;   // empty: taken
  };
  const int64_t all = INT64_MAX;
  // Rows with draws at 0 and drawsGiven false show that the count is ignored unless its flag is
  // set: the period still comes out unlimited.
  const Row rows[] = {
      {{}, {all, 0, 0, 0}, ""},
      // The last value taken and the first refused, at each edge.
      {{1, true}, {1, 0, 0, 0}, ""},
      {{0, true}, {}, "--draws must be 1 or more, not 0"},
      {{0, false, 0, true}, {all, 0, 0, 0}, ""},
      {{0, false, -1, true}, {}, "--skip must be 0 or more, not -1"},
      {{5, true, 3, true}, {5, 3, 0, 0}, ""},
      {{0, false, 0, false, "2024-02-29", "2024-02-29"}, {all, 0, 20240229, 20240229}, ""},
      {{0, false, 0, false, "2024-03-02", "2024-03-01"}, {}, "--from 2024-03-02 is after --to 2024-03-01"},
      {{0, false, 0, false, "2023-02-29"}, {}, "--from must be a date written YYYY-MM-DD, not \"2023-02-29\""},
      {{0, false, 0, false, "", "2024-13-01"}, {}, "--to must be a date written YYYY-MM-DD, not \"2024-13-01\""},
      {{0, false, 0, false, "2024-3-01"}, {}, "--from must be a date written YYYY-MM-DD, not \"2024-3-01\""},
      {{0, false, 0, false, "01.03.2024"}, {}, "--from must be a date written YYYY-MM-DD, not \"01.03.2024\""},
      {{0, false, 0, false, "", "2024-12-31"}, {all, 0, 0, 20241231}, ""},
      {{7, true, 0, false, "2024-01-01"}, {7, 0, 20240101, 0}, ""},
      // Even a skip of none says where the period ends, as the dates do.
      {{0, false, 0, true, "2024-01-01"},
       {},
       "--skip does not combine with --from or --to: the dates already say where the period ends"},
      {{0, false, 2, true, "", "2024-01-01"},
       {},
       "--skip does not combine with --from or --to: the dates already say where the period ends"},
  };
  for (const Row& row : rows) {
    Period period{};
    std::string refusal;
    const bool taken = readPeriod(row.options, period, refusal);
    // Names the row in a failure, since EXPECT_EQ lets the loop go on to the next one.
    const std::string shown = row.options.from + "/" + row.options.to + "/" + std::to_string(row.options.draws) +
                              "/" + std::to_string(row.options.skip);
    EXPECT_EQ(taken, row.refusal[0] == '\0') << shown;
    EXPECT_EQ(refusal, row.refusal) << shown;
    // A refused period may be part filled, so its numbers are not compared.
    if (!taken) continue;
    EXPECT_EQ(period.draws, row.period.draws) << shown;
    EXPECT_EQ(period.skip, row.period.skip) << shown;
    EXPECT_EQ(period.from, row.period.from) << shown;
    EXPECT_EQ(period.to, row.period.to) << shown;
  }
}

// Seven draws of 1 of 9, newest first, each drawing its own draw number; the
// fifth without a date.
const char kWeek[] =
    " 1  9\n"
    "   7  07  2024-03-07\n"
    "   6  06  2024-03-06\n"
    "   5  05\n"
    "   4  04  2024-03-04\n"
    "   3  03  2024-03-03\n"
    "   2  02  2024-03-02\n"
    "   1  01  2024-03-01\n";

// The filter counts as it goes, so one Filtering serves one pass over one file.
struct Filtering {
  PeriodFilter filter;
  std::vector<int32_t> taken;  // the numbers drawn by the draws taken
};

// Fails the test but lets the pass go on, so a mistake in the sample text shows up as such and not
// just as odd counts.
void ignoreProblem(void*, const Problem&) { ADD_FAILURE() << "a problem in the test's own file"; }

// The context must point to a Filtering that outlives the pass. As the sample files draw their own
// draw number, the first number drawn is enough to tell which draw was taken.
void filterDraw(void* context, const DrawRead& draw) {
  auto& filtering = *static_cast<Filtering*>(context);
  if (filtering.filter.takes(draw)) filtering.taken.push_back(draw.numbers[0]);
}

// Runs one whole pass and returns the filter with its counts.
Filtering filterFile(const std::string& bytes, const Period& period) {
  Filtering filtering{PeriodFilter(period), {}};
  // fmemopen takes a writable buffer, hence the copy; it has to live until the stream is closed.
  std::string copy = bytes;
  std::FILE* file = fmemopen(copy.data(), copy.size(), "rb");
  checkDraws(file, ignoreProblem, filterDraw, &filtering);
  std::fclose(file);
  return filtering;
}

TEST(Period, TheDrawsTakenAndWhatFallsShort) {
  struct Row {
    // Built by position without the shown counts, so periodShortfall falls back to the numbers
    // themselves.
    Period period;
    std::vector<int32_t> taken;
    const char* shortfall;
    // Empty here means not compared, whereas an empty shortfall is itself expected.
    const char* described;
  };
  const int64_t all = INT64_MAX;
  // In the window from 2024-03-02 to 2024-03-06, draw 7 is too late and draw 5 has no date, which
  // leaves 6, 4, 3 and 2. A limit of 2 therefore takes 6 and 4, a limit of 4 is just met, and a
  // limit of 5 falls short.
  const Row rows[] = {
      {{all, 0, 0, 0}, {7, 6, 5, 4, 3, 2, 1}, "", "7 draws, No. 1 to 7 (lines 2 to 8), dated 2024-03-01 to 2024-03-07"},
      {{7, 0, 0, 0}, {7, 6, 5, 4, 3, 2, 1}, "", "7 draws, No. 1 to 7 (lines 2 to 8), dated 2024-03-01 to 2024-03-07"},
      {{8, 0, 0, 0}, {7, 6, 5, 4, 3, 2, 1}, "--draws 8, but week.txt holds 7 draws", ""},
      {{2, 0, 0, 0}, {7, 6}, "", "2 draws, No. 6 to 7 (lines 2 to 3), dated 2024-03-06 to 2024-03-07"},
      // --draws N --skip M: the N draws below the M newest.
      {{2, 3, 0, 0}, {4, 3}, "", "2 draws, No. 3 to 4 (lines 5 to 6), dated 2024-03-03 to 2024-03-04"},
      {{1, 2, 0, 0}, {5}, "", "1 draw, No. 5 (line 4)"},
      {{4, 3, 0, 0}, {4, 3, 2, 1}, "", "4 draws, No. 1 to 4 (lines 5 to 8), dated 2024-03-01 to 2024-03-04"},
      {{5, 3, 0, 0}, {4, 3, 2, 1}, "--draws 5 --skip 3, but week.txt holds 7 draws", ""},
      {{all, 6, 0, 0}, {1}, "", "1 draw, No. 1 (line 8), dated 2024-03-01"},
      {{all, 7, 0, 0}, {}, "--skip 7, but week.txt holds 7 draws", ""},
      {{all, 0, 0, 0}, {7, 6, 5, 4, 3, 2, 1}, "", "7 draws, No. 1 to 7 (lines 2 to 8), dated 2024-03-01 to 2024-03-07"},
      // The dates, inclusive at both ends; a draw without one is in no window.
      {{all, 0, 20240303, 20240306}, {6, 4, 3}, "", "3 draws, No. 3 to 6 (lines 3 to 6), dated 2024-03-03 to 2024-03-06"},
      {{all, 0, 20240307, 0}, {7}, "", "1 draw, No. 7 (line 2), dated 2024-03-07"},
      {{all, 0, 20240308, 0}, {}, "no draw of week.txt is dated from 2024-03-08 on", ""},
      {{all, 0, 0, 20240301}, {1}, "", "1 draw, No. 1 (line 8), dated 2024-03-01"},
      {{all, 0, 0, 20240229}, {}, "no draw of week.txt is dated up to 2024-02-29", ""},
      {{all, 0, 20240305, 20240305}, {}, "no draw of week.txt is dated from 2024-03-05 to 2024-03-05", ""},
      // The newest N of the window.
      {{2, 0, 20240302, 20240306}, {6, 4}, "", "2 draws, No. 4 to 6 (lines 3 to 5), dated 2024-03-04 to 2024-03-06"},
      {{4, 0, 20240302, 20240306}, {6, 4, 3, 2}, "", "4 draws, No. 2 to 6 (lines 3 to 7), dated 2024-03-02 to 2024-03-06"},
      {{5, 0, 20240302, 20240306},
       {6, 4, 3, 2},
       "--draws 5, but week.txt holds 4 draws dated from 2024-03-02 to 2024-03-06",
       ""},
  };
  for (const Row& row : rows) {
    const Filtering filtering = filterFile(kWeek, row.period);
    const std::string shown = std::to_string(row.period.draws) + "/" + std::to_string(row.period.skip) + "/" +
                              std::to_string(row.period.from) + "/" + std::to_string(row.period.to);
    EXPECT_EQ(filtering.taken, row.taken) << shown;
    const PeriodSpan& span = filtering.filter.span();
    // The same for every row, because the filter counts the file's draws and dates before skip,
    // window or limit turns a draw away.
    EXPECT_EQ(span.fileDraws, 7) << shown;
    EXPECT_EQ(span.fileDated, 6) << shown;
    EXPECT_EQ(periodShortfall(row.period, span, "week.txt"), row.shortfall) << shown;
    if (row.described[0] != '\0') EXPECT_EQ(describePeriod(span), row.described) << shown;
  }
}

// Random number fields may be reported as problems, which is no failure in the test below.
void anyProblem(void*, const Problem&) {}

// The draw numbers that name a period are read as lottery-digits reads them:
// the quick reading of blanks and digits set beside the record reader's own
// conversion on random fields, signs and inner blanks among them.
TEST(Period, TheDrawNumbersAsTheRecordReaderReadsThem) {
  // The fixed seed makes a failing round come back on the next run with the same standard library.
  std::mt19937 random(20270103);
  // Two blanks among the 14 characters make a blank twice as likely as any one digit or sign.
  const char kBytes[] = "  0123456789+-";
  for (int round = 0; round < 500; ++round) {
    std::string fields[2];
    std::string file = " 1  9\n";
    for (std::string& field : fields) {
      // Both bounds are inclusive: 13 picks the last character, and 14 would pick the terminating
      // null.
      for (int i = 0; i < 4; ++i) field += kBytes[std::uniform_int_distribution<int>(0, 13)(random)];
      // Four characters, two blanks and the number drawn: the same columns as in the sample week.
      file += field + "  01\n";
    }
    Filtering filtering{PeriodFilter(Period{kEveryDraw, 0, 0, 0}), {}};
    std::FILE* stream = fmemopen(file.data(), file.size(), "rb");
    checkDraws(stream, anyProblem, filterDraw, &filtering);
    std::fclose(stream);
    const PeriodSpan span = filtering.filter.span();
    // Stops the test if a draw is missing, since the newest and oldest numbers would then not
    // belong to the two fields.
    ASSERT_EQ(span.draws, 2);
    int32_t expected[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      // The same line is rebuilt and given to convertFields directly, so the expected number comes
      // from a reading apart from the filter's pass.
      const std::string line = fields[i] + "  01\n";
      recio::convertFields(reinterpret_cast<const uint8_t*>(line.data()), static_cast<int32_t>(line.size()), 4, 1,
                           &expected[i]);
    }
    // The first field stands higher in the file and so belongs to the newest draw.
    EXPECT_EQ(span.newestDrawNumber, expected[0]) << "\"" << fields[0] << "\"";
    EXPECT_EQ(span.oldestDrawNumber, expected[1]) << "\"" << fields[1] << "\"";
  }
}

TEST(Period, DatesAskedOfAFileWithout) {
  const std::string undated = " 1  9\n   2  02\n   1  01\n";
  // The second period also limits the draws to 1; the missing dates must still be the reason
  // given, ahead of any count.
  for (const Period& period : {Period{INT64_MAX, 0, 20240101, 0}, Period{1, 0, 0, 20240101}}) {
    const Filtering filtering = filterFile(undated, period);
    EXPECT_TRUE(filtering.taken.empty());
    EXPECT_EQ(periodShortfall(period, filtering.filter.span(), "old.txt"),
              "old.txt has no dates after the numbers of its draws, which --from and --to choose by");
  }
  // Without dates asked for, the same file is counted whole.
  const Filtering whole = filterFile(undated, Period{INT64_MAX, 0, 0, 0});
  EXPECT_EQ(whole.taken, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(periodShortfall(Period{INT64_MAX, 0, 0, 0}, whole.filter.span(), "old.txt"), "");
  // No date was recorded, so the sentence ends after the lines.
  EXPECT_EQ(describePeriod(whole.filter.span()), "2 draws, No. 1 to 2 (lines 2 to 3)");
}

}  // namespace
}  // namespace draws
