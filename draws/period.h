// The period a command counts: which draws of a draws file it takes, the
// file read from the top, where the newest draw stands. Shared by the
// commands that count draws (stats, ticket), so that --draws, --skip, --from
// and --to read and refuse alike everywhere.
//
//   --draws N          the newest N draws (of the dated window, where there is one)
//   --skip M           leaves out the M newest draws, so --draws N --skip M
//                      counts the N draws before them
//   --from D, --to D   the draws dated from D, up to D (ISO dates, both
//                      inclusive); the file must carry dates after its numbers
//
// --skip does not combine with --from or --to: a window of dates already says
// where the period ends. A period that holds no draw is refused.
//
// How a command uses it:
//   0. takes the options on its command line with addPeriodOptions and
//      notePeriodGiven (app/lottery_draws.cpp), so that their help is the same;
//   1. reads its options into PeriodOptions and calls readPeriod before it
//      opens the file, refusing with the message it gives (exit 2);
//   2. in the draw handler of checkDraws (draws/draws_check.h), counts a draw only
//      where PeriodFilter::takes says so (every draw is handed to it, in order);
//   3. after the pass, refuses with periodShortfall where it says why (exit 2),
//      and names what it counted with describePeriod.
// Steps 1 and 3 are done, with the rest of a counting command's refusals, by
// refuseRequest and countDrawsFile (draws/counted_file.h).
#pragma once

#include <cstdint>
#include <string>

#include "draws/draws_check.h"

namespace draws {

struct PeriodOptions {
  int64_t draws = 0;  // with drawsGiven
  bool drawsGiven = false;
  int64_t skip = 0;   // with skipGiven
  bool skipGiven = false;
  std::string from;   // empty: not given
  std::string to;
  // The counts as the user typed them, for the messages, which show a count
  // beyond any range as typed; empty where the counts were set as numbers.
  std::string drawsTyped;
  std::string skipTyped;
};

constexpr int64_t kEveryDraw = INT64_MAX;

struct Period {
  int64_t draws;  // the most draws taken; kEveryDraw where not limited
  int64_t skip;
  int32_t from;   // YYYYMMDD, 0: from the oldest
  int32_t to;     // YYYYMMDD, 0: up to the newest
  std::string drawsShown;  // --draws and --skip as the messages show them
  std::string skipShown;
};

// The period the options ask for; false with the refusal (without the
// program's name) where they cannot make one.
bool readPeriod(const PeriodOptions& options, Period& period, std::string& refusal);

// What a pass took, to check it against the period and to name it.
struct PeriodSpan {
  int64_t fileDraws;   // every draw handed to the filter
  int64_t fileDated;   // of them, the draws that carry a date
  int64_t available;   // the draws past the skip and within the dates
  int64_t draws;       // taken: the newest --draws of those available
  int64_t newestLine;  // the first and the last taken, from the top
  int64_t oldestLine;
  int32_t newestDrawNumber;
  int32_t oldestDrawNumber;
  int32_t earliestDate;  // YYYYMMDD of the taken draws; 0: none of them is dated
  int32_t latestDate;
};

class PeriodFilter {
 public:
  explicit PeriodFilter(const Period& period) : period_(period) {}
  // Whether the period holds the draw; called once for every draw of the
  // file, from the top.
  bool takes(const DrawRead& draw);
  // What the pass took.
  const PeriodSpan& span() const { return span_; }

 private:
  Period period_;
  PeriodSpan span_{};
};

// Records one more draw into a span, as takes does with a draw it takes: for
// a command that keeps a second period of its own (stats' --compare).
void addToSpan(PeriodSpan& span, const DrawRead& draw);

// After the pass: why the period falls short (no draw in it, fewer than
// --draws, dates asked of an undated file), or empty where it does not.
std::string periodShortfall(const Period& period, const PeriodSpan& span, const std::string& path);

// "1 draw", "2 draws": a count of draws in the language's plural form.
std::string drawCountText(int64_t draws);

// The period in a player's words: "4 draws, No. 1 to 4 (lines 2 to 5), dated
// 2024-03-01 to 2024-03-08"; the oldest draw's number first.
std::string describePeriod(const PeriodSpan& span);

// The date a draw line carries after its numbers, past blanks: YYYY-MM-DD
// with a blank or the line's end after it, as YYYYMMDD; 0 where none.
int32_t dateOfDraw(const DrawRead& draw);

// "YYYY-MM-DD" of YYYYMMDD.
std::string isoDate(int32_t date);

}  // namespace draws
