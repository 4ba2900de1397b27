#include "digits/main_run.h"

#include <cstdint>

#include "layouts/layouts.h"
#include "recio/statements.h"
#include "digits/draw_table.h"
#include "digits/rank_digits.h"
#include "digits/tally.h"

namespace digits {

namespace {

constexpr int16_t kDrawsUnitNumber = 1;
constexpr int16_t kReportUnitNumber = 3;
constexpr recio::UnitDesignator kDrawsFile = recio::unitNumbered(kDrawsUnitNumber);
constexpr recio::UnitDesignator kReport = recio::unitNumbered(kReportUnitNumber);
constexpr recio::UnitDesignator kConsole = recio::kConsole;

// File names go to the services without their terminating zero.
constexpr char kDrawsFileName[] = "Tyraji.txt";
constexpr char kReportFileName[] = "Rezult.txt";
constexpr int32_t kDrawsFileNameLength = sizeof kDrawsFileName - 1;
constexpr int32_t kReportFileNameLength = sizeof kReportFileName - 1;

// The five most frequent digits are the ranked positions from the last down to this.
constexpr int32_t kLastTopFivePosition = 6;

// The run's values and tables, in one record: static, so that no statement
// allocates. A new process has it all zero already, so the run does not clear
// it: the clear of its 60 KiB cost some 62,000 instructions and the touch of
// every page of the table, read or not; timed side by side with the clear at
// the largest table (3000 pairs, three times), the run without it is 1 to 2 %
// faster. Whoever runs the program again in one process (the fuzz target of
// the draws file) clears it first with resetMainRun().
struct RunValues {
  int32_t drawCount;
  int32_t numbersPerDraw;
  int32_t poolSize;
  int32_t digitsPerDraw;
  DrawTable drawTable;
  DigitTally digitTally;
  int32_t digitOrder[kDigitKinds];    // [r - 1]: 1 + the digit at ranked position r
  int32_t rankedDigits[kDigitKinds];  // [r - 1]: the digit at ranked position r
};

constinit RunValues run{};

// A statement of text alone: the layout with no values.
void writeText(recio::UnitDesignator unit, const recio::RecordLayout& layout) {
  recio::beginWrite(unit, layout);
  recio::endWrite();
}

}  // namespace

void resetMainRun() { run = RunValues{}; }

void MainRun() {
  recio::connectUnit(kDrawsUnitNumber, kDrawsFileName, kDrawsFileNameLength);
  recio::connectUnit(kReportUnitNumber, kReportFileName, kReportFileNameLength, recio::FileUse::written);

  writeText(kConsole, layouts::TitleLayout);
  writeText(kReport, layouts::TitleLayout);
  writeText(kConsole, layouts::PromptLayout);

  recio::beginRead(kConsole, recio::kFreeForm, {&run.drawCount});
  recio::endRead();
  // The table has room for kMaxDraws draws; more are refused before any is read.
  // Zero and below simply mean no draws.
  if (run.drawCount > kMaxDraws) recio::refuseValue("Number of draws", run.drawCount, kMaxDraws);

  recio::beginRead(kDrawsFile, layouts::HeaderInLayout, {&run.numbersPerDraw, &run.poolSize});
  recio::endRead();
  if (run.numbersPerDraw > kMaxNumbersPerDraw) {
    recio::refuseValue("Numbers per draw", run.numbersPerDraw, kMaxNumbersPerDraw);
  }
  run.digitsPerDraw = 2 * run.numbersPerDraw;

  // One statement per draw, so each draw starts on a line of its own. Every
  // counted loop of the run fixes its number of passes when it starts: the
  // bounds are copied first, so that nothing the loop stores can change them.
  const int32_t draws = run.drawCount;
  const int32_t columns = run.digitsPerDraw;
  for (int32_t i = 1; i <= draws; ++i) {
    int32_t* const digits = run.drawTable.drawDigits[i - 1];
    recio::beginRead(kDrawsFile, layouts::DrawInLayout, {&run.drawTable.drawNumbers[i - 1]});
    for (int32_t j = 1; j <= columns; ++j) recio::readItem(&digits[j - 1]);
    recio::endRead();
  }

  // The summary repeats the number typed, whatever the file held.
  recio::beginWrite(kReport, layouts::SummaryLayout, {run.drawCount, run.numbersPerDraw, run.poolSize});
  recio::endWrite();

  tallyDigits(run.drawTable, run.drawCount, run.digitsPerDraw, run.digitTally, kReport);

  rankDigits(run.digitTally.digitCounts, run.digitOrder, kDigitKinds);

  writeText(kReport, layouts::AscendingHeadLayout);
  // Each percentage follows its ranked line: with no digits read, the first line
  // is written before the division 0 / 0 ends the run.
  for (int32_t r = 1; r <= kDigitKinds; ++r) {
    run.rankedDigits[r - 1] = run.digitOrder[r - 1] - 1;
    recio::beginWrite(kReport, layouts::RankedCountLayout,
                      {run.rankedDigits[r - 1], run.digitTally.digitCounts[r - 1]});
    recio::endWrite();
    computePercent(run.digitTally, r);
  }

  recio::beginWrite(kReport, layouts::TotalLayout, {run.digitTally.totalDigits});
  recio::endWrite();
  writeText(kReport, layouts::PercentHeadLayout);
  recio::beginWrite(kReport, layouts::PercentRowLayout,
                    {recio::realArray(run.digitTally.digitPercent, kDigitKinds)});
  recio::endWrite();
  recio::beginWrite(kReport, layouts::DigitRowLayout,
                    {recio::integerArray(run.rankedDigits, kDigitKinds)});
  recio::endWrite();

  // Most frequent first; the layout has ten fields and the statement ends after
  // the fifth value.
  recio::beginWrite(kReport, layouts::TopFiveLayout);
  for (int32_t r = kDigitKinds; r >= kLastTopFivePosition; --r) recio::writeItem(run.rankedDigits[r - 1]);
  recio::endWrite();

  writeText(kConsole, layouts::SavedNoticeLayout);
  writeText(kConsole, layouts::SiteNoticeLayout);
  writeText(kReport, layouts::SiteNoticeLayout);
  writeText(kConsole, layouts::StarRuleLayout);
  writeText(kReport, layouts::StarRuleLayout);
  writeText(kConsole, layouts::CreditsLayout);
  writeText(kReport, layouts::CreditsLayout);
  writeText(kConsole, layouts::StarRuleLayout);
  writeText(kReport, layouts::StarRuleLayout);

  recio::stopRun();
}

}  // namespace digits
