/*
 * Runs the whole program on scripted numbers and checks the statements it makes, recorded as lines
 * of text, together with the exit code it ends with. Each script feeds the reads in the order they
 * are made, so a number's place in the list decides whether it is taken as the draw count, a
 * header value, a draw number or a digit. Short runs are compared in full, pieced together from a
 * shared opening, the case's own part and an ending that depends on how the run stops. The tie and
 * full-table runs are checked by fragments instead.
 */
#include "stats/main_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/recording_statements.h"

namespace {

using namespace testing_support;

// The exit code of a run that gets through kClosing to stopRun.
constexpr int kStopped = 0;
// The exit code after a refuseValue line, which is then the last line recorded.
constexpr int kRefused = 1;
// The exit code when the recorded checkedQuotient is 0 / 0 and marked invalid.
constexpr int kInvalidQuotient = 129;

// MainRun is declared noreturn, so how it ended shows only in the recording's exit code and last
// lines.
Recording runMain(const std::vector<int32_t>& script) { return recordRun(&stats::MainRun, script); }

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa". "readItem" cannot overlap itself, so here the result is the plain number
// of reads.
size_t occurrences(const std::string& text, const std::string& part) {
  size_t found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// Steps up to the prompt, the same in every run.
const char kOpening[] = R"(connectUnit 1 "Tyraji.txt"
connectUnit 3 "Rezult.txt"
beginWrite * TitleLayout
endWrite
beginWrite 3 TitleLayout
endWrite
beginWrite * PromptLayout
endWrite
)";

// From the saved notice to the stop, the same in every complete run.
const char kClosing[] = R"(beginWrite * SavedNoticeLayout
endWrite
beginWrite * SiteNoticeLayout
endWrite
beginWrite 3 SiteNoticeLayout
endWrite
beginWrite * StarRuleLayout
endWrite
beginWrite 3 StarRuleLayout
endWrite
beginWrite * CreditsLayout
endWrite
beginWrite 3 CreditsLayout
endWrite
beginWrite * StarRuleLayout
endWrite
beginWrite 3 StarRuleLayout
endWrite
stopRun
)";

// One run and what it should record. The script must hold a number for each read the run makes,
// but may hold more: a refused run leaves the rest untouched.
struct RunCase {
  const char* what;
  std::vector<int32_t> script;  // drawCount, the header, then each draw's number and digits
  const char* afterOpening;     // the recording after kOpening, up to the ending
};

// Each case's whole recording is the common opening, its own part and the
// ending given; the run ends with the exit code given.
template <size_t n>
void expectRuns(const RunCase (&cases)[n], const std::string& ending, int exitCode) {
  // The array is taken by reference so that its length is deduced and a case added to a table runs
  // without a count to update.
  for (const RunCase& c : cases) {
    const Recording recording = runMain(c.script);
    // The comparison is of the full text, so a statement that is added, dropped or moved fails the
    // case, even if the figures are right.
    EXPECT_EQ(recording.lines, std::string(kOpening) + c.afterOpening + ending) << c.what;
    EXPECT_EQ(recording.exitCode, exitCode) << c.what;
  }
}

// Traces the figures by hand. In the first case 2 draws of 3 numbers give 2 * 3 * 2 = 12 digits.
// Digit 4 occurs once, so its share is 100 / 12 = 8.333333. Ranking is by rising count with ties
// in digit order, giving 5 7 8 9 4 6 2 3 0 1, and the top five are that row read from its end: 1 0
// 3 2 6. Each quotient is taken just after its ranked line is written.
TEST(MainRun, WorkedExamplesMakeTheWholeStatementSequence) {
  const RunCase cases[] = {
      {"two draws of three numbers",
       {2, 3, 36, 1, 0, 1, 0, 2, 0, 3, 2, 1, 1, 2, 4, 3, 6},
       R"(beginRead * free-form -> 2
endRead
beginRead 1 HeaderInLayout -> 3 36
endRead
beginRead 1 DrawInLayout -> 1
readItem -> 0
readItem -> 1
readItem -> 0
readItem -> 2
readItem -> 0
readItem -> 3
endRead
beginRead 1 DrawInLayout -> 2
readItem -> 1
readItem -> 1
readItem -> 2
readItem -> 4
readItem -> 3
readItem -> 6
endRead
beginWrite 3 SummaryLayout 2 3 36
endWrite
beginWrite 3 DigitCountLayout 0 3
endWrite
beginWrite 3 DigitCountLayout 1 3
endWrite
beginWrite 3 DigitCountLayout 2 2
endWrite
beginWrite 3 DigitCountLayout 3 2
endWrite
beginWrite 3 DigitCountLayout 4 1
endWrite
beginWrite 3 DigitCountLayout 5 0
endWrite
beginWrite 3 DigitCountLayout 6 1
endWrite
beginWrite 3 DigitCountLayout 7 0
endWrite
beginWrite 3 DigitCountLayout 8 0
endWrite
beginWrite 3 DigitCountLayout 9 0
endWrite
beginWrite 3 AscendingHeadLayout
endWrite
beginWrite 3 RankedCountLayout 5 0
endWrite
checkedQuotient 0 / 12
beginWrite 3 RankedCountLayout 7 0
endWrite
checkedQuotient 0 / 12
beginWrite 3 RankedCountLayout 8 0
endWrite
checkedQuotient 0 / 12
beginWrite 3 RankedCountLayout 9 0
endWrite
checkedQuotient 0 / 12
beginWrite 3 RankedCountLayout 4 1
endWrite
checkedQuotient 100 / 12
beginWrite 3 RankedCountLayout 6 1
endWrite
checkedQuotient 100 / 12
beginWrite 3 RankedCountLayout 2 2
endWrite
checkedQuotient 200 / 12
beginWrite 3 RankedCountLayout 3 2
endWrite
checkedQuotient 200 / 12
beginWrite 3 RankedCountLayout 0 3
endWrite
checkedQuotient 300 / 12
beginWrite 3 RankedCountLayout 1 3
endWrite
checkedQuotient 300 / 12
beginWrite 3 TotalLayout 12
endWrite
beginWrite 3 PercentHeadLayout
endWrite
beginWrite 3 PercentRowLayout reals(10) 0 0 0 0 8.333333 8.333333 16.666666 16.666666 25 25
endWrite
beginWrite 3 DigitRowLayout integers(10) 5 7 8 9 4 6 2 3 0 1
endWrite
beginWrite 3 TopFiveLayout
writeItem 1
writeItem 0
writeItem 3
writeItem 2
writeItem 6
endWrite
)"},
      {"two draws of 6 out of 45",
       {2, 6, 45,
        1001, 0, 5, 1, 2, 1, 9, 2, 3, 3, 8, 4, 1,
        1002, 0, 3, 1, 4, 2, 2, 2, 7, 3, 0, 4, 5},
       R"(beginRead * free-form -> 2
endRead
beginRead 1 HeaderInLayout -> 6 45
endRead
beginRead 1 DrawInLayout -> 1001
readItem -> 0
readItem -> 5
readItem -> 1
readItem -> 2
readItem -> 1
readItem -> 9
readItem -> 2
readItem -> 3
readItem -> 3
readItem -> 8
readItem -> 4
readItem -> 1
endRead
beginRead 1 DrawInLayout -> 1002
readItem -> 0
readItem -> 3
readItem -> 1
readItem -> 4
readItem -> 2
readItem -> 2
readItem -> 2
readItem -> 7
readItem -> 3
readItem -> 0
readItem -> 4
readItem -> 5
endRead
beginWrite 3 SummaryLayout 2 6 45
endWrite
beginWrite 3 DigitCountLayout 0 3
endWrite
beginWrite 3 DigitCountLayout 1 4
endWrite
beginWrite 3 DigitCountLayout 2 5
endWrite
beginWrite 3 DigitCountLayout 3 4
endWrite
beginWrite 3 DigitCountLayout 4 3
endWrite
beginWrite 3 DigitCountLayout 5 2
endWrite
beginWrite 3 DigitCountLayout 6 0
endWrite
beginWrite 3 DigitCountLayout 7 1
endWrite
beginWrite 3 DigitCountLayout 8 1
endWrite
beginWrite 3 DigitCountLayout 9 1
endWrite
beginWrite 3 AscendingHeadLayout
endWrite
beginWrite 3 RankedCountLayout 6 0
endWrite
checkedQuotient 0 / 24
beginWrite 3 RankedCountLayout 7 1
endWrite
checkedQuotient 100 / 24
beginWrite 3 RankedCountLayout 8 1
endWrite
checkedQuotient 100 / 24
beginWrite 3 RankedCountLayout 9 1
endWrite
checkedQuotient 100 / 24
beginWrite 3 RankedCountLayout 5 2
endWrite
checkedQuotient 200 / 24
beginWrite 3 RankedCountLayout 0 3
endWrite
checkedQuotient 300 / 24
beginWrite 3 RankedCountLayout 4 3
endWrite
checkedQuotient 300 / 24
beginWrite 3 RankedCountLayout 1 4
endWrite
checkedQuotient 400 / 24
beginWrite 3 RankedCountLayout 3 4
endWrite
checkedQuotient 400 / 24
beginWrite 3 RankedCountLayout 2 5
endWrite
checkedQuotient 500 / 24
beginWrite 3 TotalLayout 24
endWrite
beginWrite 3 PercentHeadLayout
endWrite
beginWrite 3 PercentRowLayout reals(10) 0 4.1666665 4.1666665 4.1666665 8.333333 12.5 12.5 16.666666 16.666666 20.833334
endWrite
beginWrite 3 DigitRowLayout integers(10) 6 7 8 9 5 0 4 1 3 2
endWrite
beginWrite 3 TopFiveLayout
writeItem 2
writeItem 3
writeItem 1
writeItem 4
writeItem 0
endWrite
)"},
  };
  // Both scripts hold digits, so no quotient divides by zero and the run reaches the common
  // closing.
  expectRuns(cases, kClosing, kStopped);
}

// Six digits tie for the fifth place, and reading the ranked row backwards gives it to 6, the
// highest of them. A sort that did not keep equal counts in digit order could change both the row
// and the digits chosen.
TEST(MainRun, EqualCountsAcrossTheTopFiveKeepDigitOrder) {
  // Digits 0, 7, 8 and 9 twice, digits 1 to 6 once.
  const Recording recording =
      runMain({1, 7, 49, 5, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 8, 9, 9});
  // The fragment runs on into the saved notice, so a sixth top digit would break the match as
  // well.
  const std::string expected = R"(beginWrite 3 DigitRowLayout integers(10) 1 2 3 4 5 6 0 7 8 9
endWrite
beginWrite 3 TopFiveLayout
writeItem 9
writeItem 8
writeItem 7
writeItem 0
writeItem 6
endWrite
beginWrite * SavedNoticeLayout
)";
  EXPECT_NE(recording.lines.find(expected), std::string::npos) << recording.lines;
  EXPECT_EQ(recording.exitCode, kStopped);
}

// With no digit read every count is 0: the first ranked line is written, and its
// percentage, 0 / 0, ends the run.
const char kZeroTotalEnd[] = R"(beginWrite 3 DigitCountLayout 0 0
endWrite
beginWrite 3 DigitCountLayout 1 0
endWrite
beginWrite 3 DigitCountLayout 2 0
endWrite
beginWrite 3 DigitCountLayout 3 0
endWrite
beginWrite 3 DigitCountLayout 4 0
endWrite
beginWrite 3 DigitCountLayout 5 0
endWrite
beginWrite 3 DigitCountLayout 6 0
endWrite
beginWrite 3 DigitCountLayout 7 0
endWrite
beginWrite 3 DigitCountLayout 8 0
endWrite
beginWrite 3 DigitCountLayout 9 0
endWrite
beginWrite 3 AscendingHeadLayout
endWrite
beginWrite 3 RankedCountLayout 0 0
endWrite
checkedQuotient 0 / 0 invalid
)";

// Only upper limits are refused, so zero and negative sizes pass and simply make the loops do
// nothing. With no numbers per draw the draw's own number is still read, which is why 17 and 18
// appear without a readItem. The summary shows the sizes as given, negative ones included.
TEST(MainRun, NoDigitsReadEndsAtTheFirstPercentage) {
  const RunCase cases[] = {
      {"no draws", {0, 6, 45},
       R"(beginRead * free-form -> 0
endRead
beginRead 1 HeaderInLayout -> 6 45
endRead
beginWrite 3 SummaryLayout 0 6 45
endWrite
)"},
      {"a negative number of draws", {-5, 6, 45},
       R"(beginRead * free-form -> -5
endRead
beginRead 1 HeaderInLayout -> 6 45
endRead
beginWrite 3 SummaryLayout -5 6 45
endWrite
)"},
      {"no numbers per draw", {2, 0, 45, 17, 18},
       R"(beginRead * free-form -> 2
endRead
beginRead 1 HeaderInLayout -> 0 45
endRead
beginRead 1 DrawInLayout -> 17
endRead
beginRead 1 DrawInLayout -> 18
endRead
beginWrite 3 SummaryLayout 2 0 45
endWrite
)"},
      {"a negative number per draw", {1, -3, 36, 9},
       R"(beginRead * free-form -> 1
endRead
beginRead 1 HeaderInLayout -> -3 36
endRead
beginRead 1 DrawInLayout -> 9
endRead
beginWrite 3 SummaryLayout 1 -3 36
endWrite
)"},
  };
  // The run ends inside the ranked lines, so kClosing has no part in this ending.
  expectRuns(cases, kZeroTotalEnd, kInvalidQuotient);
}

// Each size is checked as soon as it is read and before anything depends on it, so no digit is
// stored beyond the table. The values are one past the limits, 366 against 365 and 21 against 20;
// the limits themselves are accepted in the full-table run.
TEST(MainRun, RefusesMoreThanTheTableHolds) {
  const RunCase cases[] = {
      {"366 draws, before the header is read", {366, 6, 45},
       R"(beginRead * free-form -> 366
endRead
refuseValue "Number of draws" 366 365
)"},
      {"the largest number typed", {INT32_MAX},
       R"(beginRead * free-form -> 2147483647
endRead
refuseValue "Number of draws" 2147483647 365
)"},
      {"21 numbers per draw, before any draw is read", {1, 21, 99, 1},
       R"(beginRead * free-form -> 1
endRead
beginRead 1 HeaderInLayout -> 21 99
endRead
refuseValue "Numbers per draw" 21 20
)"},
  };
  // The ending is empty because nothing may be recorded after the refusal.
  expectRuns(cases, "", kRefused);
}

// The lone 9 in the last cell shows whether the count reaches the end. The 14600 cells are 912
// groups of sixteen and 8 over, so the 9 falls to the tally's one-by-one tail. The zeros also
// drive its byte counters to 255, the most a byte holds, before they are added up.
TEST(MainRun, FillsAndCountsTheWholeTable) {
  // 365 draws of 20 numbers: every digit 0 except the very last cell, a 9.
  std::vector<int32_t> script = {365, 20, 80};
  // Each draw adds its number and 40 digits, two for each of its 20 numbers, so the script ends up
  // with 3 + 365 * 41 = 14968 numbers.
  for (int32_t i = 1; i <= 365; ++i) {
    script.push_back(i);
    for (int32_t j = 1; j <= 40; ++j) script.push_back(i == 365 && j == 40 ? 9 : 0);
  }
  const Recording recording = runMain(script);
  const std::string& lines = recording.lines;
  EXPECT_EQ(recording.exitCode, kStopped);
  EXPECT_EQ(occurrences(lines, "beginRead 1 DrawInLayout"), 365u);
  // One read for each cell: 14600 in all, none skipped and none made twice.
  EXPECT_EQ(occurrences(lines, "readItem"), 365u * 40u);
  // The line ends are part of the fragments, so a count of 1 cannot match the start of a longer
  // number. The 9 ranks after the eight unused digits with 100 / 14600, and the 0 comes last with
  // 14599 * 100 = 1459900 over the same total.
  const char* expectedParts[] = {
      "beginRead 1 DrawInLayout -> 365\n",
      "beginWrite 3 SummaryLayout 365 20 80\n",
      "beginWrite 3 DigitCountLayout 0 14599\n",
      "beginWrite 3 DigitCountLayout 8 0\n",
      "beginWrite 3 DigitCountLayout 9 1\n",
      "beginWrite 3 RankedCountLayout 9 1\nendWrite\ncheckedQuotient 100 / 14600\n",
      "beginWrite 3 RankedCountLayout 0 14599\nendWrite\ncheckedQuotient 1459900 / 14600\n",
      "beginWrite 3 TotalLayout 14600\n",
      "beginWrite 3 DigitRowLayout integers(10) 1 2 3 4 5 6 7 8 9 0\n",
  };
  // Each fragment is looked for on its own, so this loop does not check their order.
  for (const char* part : expectedParts) {
    EXPECT_NE(lines.find(part), std::string::npos) << part;
  }
}

}  // namespace
