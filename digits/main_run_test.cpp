// MainRun driven through the recording stand-in of the statements: the shapes
// of its calls, the order the report's faults depend on, the refusals of values
// beyond the table and the ties of the ranking. The bytes the statements make
// are the end-to-end tests' to check.
#include "digits/main_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/recording_statements.h"

namespace {

using namespace testing_support;

// One entry of a recording: a statement (its begin line and its item lines), or
// a call that stands alone (connectUnit, checkedQuotient, stopRun, refuseValue).
struct Entry {
  std::string call;
  std::vector<std::string> items;
  bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& entry, std::ostream* out) {
  *out << entry.call;
  for (const std::string& item : entry.items) *out << " | " << item;
}

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

struct RecordedRun {
  std::vector<Entry> entries;
  int exitCode;
  std::string lines;  // the whole recording, for failure messages

  // The entries whose call starts with start, in order.
  std::vector<Entry> named(const std::string& start) const {
    std::vector<Entry> found;
    for (const Entry& entry : entries) {
      if (startsWith(entry.call, start)) found.push_back(entry);
    }
    return found;
  }

  // The position of the first entry whose call starts with start, or -1.
  int indexOf(const std::string& start) const {
    for (size_t at = 0; at < entries.size(); ++at) {
      if (startsWith(entries[at].call, start)) return static_cast<int>(at);
    }
    return -1;
  }
};

// Runs MainRun with the reads taking their values from script. A statement ends
// at its end call, which the entries leave out; an end without a begin, or a
// begin inside a statement, stays visible as an entry of its own.
RecordedRun runMain(const std::vector<int32_t>& script) {
  const Recording recording = recordRun(&digits::MainRun, script);
  RecordedRun run{{}, recording.exitCode, recording.lines};
  std::istringstream lines(recording.lines);
  bool inStatement = false;
  for (std::string line; std::getline(lines, line);) {
    if (inStatement && (startsWith(line, "writeItem") || startsWith(line, "readItem"))) {
      run.entries.back().items.push_back(line);
    } else if (inStatement && (line == "endWrite" || line == "endRead")) {
      inStatement = false;
    } else {
      inStatement = startsWith(line, "beginWrite") || startsWith(line, "beginRead");
      run.entries.push_back({line, {}});
    }
  }
  return run;
}

// Two draws of a 6-of-45 lottery: 05 12 19 23 38 41 and 03 14 22 27 30 45.
const std::vector<int32_t> kWorkedExample = {2,    6, 45, 1001, 0, 5, 1, 2, 1, 9, 2, 3, 3, 8, 4, 1,
                                             1002, 0, 3,  1,    4, 2, 2, 2, 7, 3, 0, 4, 5};

TEST(MainRun, StatementsPassTheirValuesInTheShapesTheServicesTake) {
  const RecordedRun run = runMain(kWorkedExample);
  ASSERT_EQ(run.exitCode, kRecordedStop) << run.lines;
  ASSERT_GE(run.entries.size(), 3u) << run.lines;

  // Both files connected before anything else; the normal stop last.
  EXPECT_EQ(run.entries[0].call, "connectUnit 1 \"Tyraji.txt\"");
  EXPECT_EQ(run.entries[1].call, "connectUnit 3 \"Rezult.txt\"");
  EXPECT_EQ(run.entries.back().call, "stopRun");

  // Every statement passes its values or targets to its begin call, except two:
  // each draw, whose digits follow one readItem each, and the five most frequent
  // digits, one writeItem each into a layout of ten fields.
  for (const Entry& entry : run.entries) {
    if (startsWith(entry.call, "beginRead 1 DrawInLayout") || startsWith(entry.call, "beginWrite 3 TopFiveLayout")) {
      continue;
    }
    EXPECT_TRUE(entry.items.empty()) << entry.call;
  }
  const std::vector<Entry> draws = run.named("beginRead 1 DrawInLayout");
  ASSERT_EQ(draws.size(), 2u) << run.lines;
  EXPECT_EQ(draws[0].call, "beginRead 1 DrawInLayout -> 1001");
  EXPECT_EQ(draws[0].items.size(), 12u);
  EXPECT_EQ(draws[1].call, "beginRead 1 DrawInLayout -> 1002");
  EXPECT_EQ(draws[1].items.size(), 12u);
  EXPECT_EQ(run.named("beginWrite 3 TopFiveLayout"),
            (std::vector<Entry>{{"beginWrite 3 TopFiveLayout",
                                 {"writeItem 2", "writeItem 3", "writeItem 1", "writeItem 4", "writeItem 0"}}}));

  // The keyboard read is free-form; the header is one statement of two targets.
  EXPECT_EQ(run.named("beginRead *"), (std::vector<Entry>{{"beginRead * free-form -> 2", {}}}));
  EXPECT_EQ(run.named("beginRead 1 HeaderInLayout"), (std::vector<Entry>{{"beginRead 1 HeaderInLayout -> 6 45", {}}}));

  // The rows are one array each: the ten answers of the quotients in ranked
  // order, and the ranked digits.
  EXPECT_EQ(run.named("beginWrite 3 PercentRowLayout"),
            (std::vector<Entry>{{"beginWrite 3 PercentRowLayout reals(10) 1 2 3 4 5 6 7 8 9 10", {}}}));
  EXPECT_EQ(run.named("beginWrite 3 DigitRowLayout"),
            (std::vector<Entry>{{"beginWrite 3 DigitRowLayout integers(10) 6 7 8 9 5 0 4 1 3 2", {}}}));

  // A layout shown on the console and written to the report goes to the console first.
  for (size_t at = 1; at < run.entries.size(); ++at) {
    const std::string& call = run.entries[at].call;
    if (!startsWith(call, "beginWrite 3 ")) continue;
    const std::string layout = call.substr(std::string("beginWrite 3 ").size());
    if (run.indexOf("beginWrite * " + layout) < 0) continue;
    EXPECT_EQ(run.entries[at - 1].call, "beginWrite * " + layout) << "before " << call;
  }
}

TEST(MainRun, CountsFollowTheSummaryAndEachPercentageFollowsItsRankedLine) {
  const RecordedRun run = runMain(kWorkedExample);
  ASSERT_EQ(run.exitCode, kRecordedStop) << run.lines;
  const int summary = run.indexOf("beginWrite 3 SummaryLayout");
  ASSERT_GE(summary, 0) << run.lines;
  // The summary repeats the values read; the count lines follow in digit order.
  const std::vector<std::string> expected = {
      "beginWrite 3 SummaryLayout 2 6 45",
      "beginWrite 3 DigitCountLayout 0 3",  "beginWrite 3 DigitCountLayout 1 4",
      "beginWrite 3 DigitCountLayout 2 5",  "beginWrite 3 DigitCountLayout 3 4",
      "beginWrite 3 DigitCountLayout 4 3",  "beginWrite 3 DigitCountLayout 5 2",
      "beginWrite 3 DigitCountLayout 6 0",  "beginWrite 3 DigitCountLayout 7 1",
      "beginWrite 3 DigitCountLayout 8 1",  "beginWrite 3 DigitCountLayout 9 1",
      "beginWrite 3 AscendingHeadLayout",
      // Ties in digit order; each quotient is the count times 100 over the total,
      // asked right after its line.
      "beginWrite 3 RankedCountLayout 6 0", "checkedQuotient 0 / 24 -> 1",
      "beginWrite 3 RankedCountLayout 7 1", "checkedQuotient 100 / 24 -> 2",
      "beginWrite 3 RankedCountLayout 8 1", "checkedQuotient 100 / 24 -> 3",
      "beginWrite 3 RankedCountLayout 9 1", "checkedQuotient 100 / 24 -> 4",
      "beginWrite 3 RankedCountLayout 5 2", "checkedQuotient 200 / 24 -> 5",
      "beginWrite 3 RankedCountLayout 0 3", "checkedQuotient 300 / 24 -> 6",
      "beginWrite 3 RankedCountLayout 4 3", "checkedQuotient 300 / 24 -> 7",
      "beginWrite 3 RankedCountLayout 1 4", "checkedQuotient 400 / 24 -> 8",
      "beginWrite 3 RankedCountLayout 3 4", "checkedQuotient 400 / 24 -> 9",
      "beginWrite 3 RankedCountLayout 2 5", "checkedQuotient 500 / 24 -> 10",
      "beginWrite 3 TotalLayout 24",
  };
  std::vector<std::string> calls;
  for (size_t at = static_cast<size_t>(summary); at < run.entries.size() && calls.size() < expected.size(); ++at) {
    calls.push_back(run.entries[at].call);
  }
  EXPECT_EQ(calls, expected);
}

TEST(MainRun, WithNoDigitReadTheFirstRankedLineIsWrittenBeforeTheQuotient0By0) {
  const struct {
    const char* what;
    std::vector<int32_t> script;  // drawCount, the header, then each draw's number and digits
    const char* summary;
    size_t drawsRead;             // each with its draw number alone
  } cases[] = {
      {"no draws", {0, 6, 45}, "beginWrite 3 SummaryLayout 0 6 45", 0},
      {"a negative number of draws", {-5, 6, 45}, "beginWrite 3 SummaryLayout -5 6 45", 0},
      {"no numbers per draw", {2, 0, 45, 17, 18}, "beginWrite 3 SummaryLayout 2 0 45", 2},
      {"a negative number per draw", {1, -3, 36, 9}, "beginWrite 3 SummaryLayout 1 -3 36", 1},
  };
  for (const auto& c : cases) {
    const RecordedRun run = runMain(c.script);
    const std::vector<Entry> draws = run.named("beginRead 1 DrawInLayout");
    EXPECT_EQ(draws.size(), c.drawsRead) << c.what;
    for (const Entry& draw : draws) EXPECT_TRUE(draw.items.empty()) << c.what << ": " << draw.call;
    EXPECT_EQ(run.named("beginWrite 3 SummaryLayout"), (std::vector<Entry>{{c.summary, {}}})) << c.what;
    std::vector<Entry> counts;
    for (int digit = 0; digit < 10; ++digit) {
      counts.push_back({"beginWrite 3 DigitCountLayout " + std::to_string(digit) + " 0", {}});
    }
    EXPECT_EQ(run.named("beginWrite 3 DigitCountLayout"), counts) << c.what;

    // The first quotient asked divides 0 by 0, right after the one ranked line
    // written so far: what the report holds when the services end the run there.
    const int quotient = run.indexOf("checkedQuotient");
    ASSERT_GE(quotient, 2) << c.what << "\n" << run.lines;
    EXPECT_EQ(run.entries[quotient].call, "checkedQuotient 0 / 0 -> 1") << c.what;
    EXPECT_EQ(run.entries[quotient - 1].call, "beginWrite 3 RankedCountLayout 0 0") << c.what;
    EXPECT_EQ(run.entries[quotient - 2].call, "beginWrite 3 AscendingHeadLayout") << c.what;
    EXPECT_LT(run.indexOf("beginWrite 3 DigitCountLayout 9"), quotient) << c.what;
  }
}

TEST(MainRun, ValuesBeyondTheTableAreRefusedBeforeAnyDrawIsRead) {
  const struct {
    const char* what;
    std::vector<int32_t> script;
    const char* lastRead;  // the statement just before the refusal
    const char* refusal;
  } cases[] = {
      {"366 draws, before the header is read", {366, 6, 45}, "beginRead * free-form -> 366",
       "refuseValue \"Number of draws\" 366 365"},
      {"the largest number typed", {INT32_MAX}, "beginRead * free-form -> 2147483647",
       "refuseValue \"Number of draws\" 2147483647 365"},
      {"21 numbers per draw", {1, 21, 99, 1}, "beginRead 1 HeaderInLayout -> 21 99",
       "refuseValue \"Numbers per draw\" 21 20"},
  };
  for (const auto& c : cases) {
    const RecordedRun run = runMain(c.script);
    EXPECT_EQ(run.exitCode, kRecordedRefusal) << c.what;
    ASSERT_GE(run.entries.size(), 2u) << c.what;
    EXPECT_EQ(run.entries.back().call, c.refusal) << c.what << "\n" << run.lines;
    EXPECT_EQ(run.entries[run.entries.size() - 2].call, c.lastRead) << c.what;
    EXPECT_TRUE(run.named("beginRead 1 DrawInLayout").empty()) << c.what;
  }
}

TEST(MainRun, TheLargestTableIsFilledAndCountedWhole) {
  // 365 draws of 20 numbers: every digit 0 except the very last cell, a 9.
  std::vector<int32_t> script = {365, 20, 80};
  for (int32_t i = 1; i <= 365; ++i) {
    script.push_back(i);
    for (int32_t j = 1; j <= 40; ++j) script.push_back(i == 365 && j == 40 ? 9 : 0);
  }
  const RecordedRun run = runMain(script);
  ASSERT_EQ(run.exitCode, kRecordedStop) << run.lines.substr(run.lines.size() > 2000 ? run.lines.size() - 2000 : 0);
  const std::vector<Entry> draws = run.named("beginRead 1 DrawInLayout");
  ASSERT_EQ(draws.size(), 365u);
  for (const Entry& draw : draws) EXPECT_EQ(draw.items.size(), 40u) << draw.call;
  EXPECT_EQ(draws.back().items.back(), "readItem -> 9");
  EXPECT_EQ(run.named("beginWrite 3 DigitCountLayout 0").at(0).call, "beginWrite 3 DigitCountLayout 0 14599");
  EXPECT_EQ(run.named("beginWrite 3 DigitCountLayout 9").at(0).call, "beginWrite 3 DigitCountLayout 9 1");
  EXPECT_EQ(run.named("beginWrite 3 TotalLayout").at(0).call, "beginWrite 3 TotalLayout 14600");
  EXPECT_EQ(run.named("checkedQuotient").back().call, "checkedQuotient 1459900 / 14600 -> 10");
  EXPECT_EQ(run.named("beginWrite 3 DigitRowLayout").at(0).call,
            "beginWrite 3 DigitRowLayout integers(10) 1 2 3 4 5 6 7 8 9 0");
}

TEST(MainRun, EqualCountsAcrossTheTopFiveKeepDigitOrder) {
  // Digits 0, 7, 8 and 9 twice, digits 1 to 6 once: ascending in digit order,
  // so the five most frequent, written from the top down, show 0 after 7.
  const RecordedRun run = runMain({1, 7, 49, 5, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 8, 9, 9});
  EXPECT_EQ(run.exitCode, kRecordedStop) << run.lines;
  EXPECT_EQ(run.named("beginWrite 3 DigitRowLayout"),
            (std::vector<Entry>{{"beginWrite 3 DigitRowLayout integers(10) 1 2 3 4 5 6 0 7 8 9", {}}}));
  EXPECT_EQ(run.named("beginWrite 3 TopFiveLayout"),
            (std::vector<Entry>{{"beginWrite 3 TopFiveLayout",
                                 {"writeItem 9", "writeItem 8", "writeItem 7", "writeItem 0", "writeItem 6"}}}));
}

}  // namespace
