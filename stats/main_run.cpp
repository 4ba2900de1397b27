#include "stats/main_run.h"

#include <cstdint>

#include "layouts/layouts.h"
#include "recio/statements.h"
#include "stats/draw_table.h"
#include "stats/rank_digits.h"
#include "stats/tally.h"

namespace stats {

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

// The run's values and tables: static, and zero when the run starts.
int32_t drawCount;
int32_t numbersPerDraw;
int32_t poolSize;
int32_t digitsPerDraw;
DrawTable drawTable;
DigitTally digitTally;
int32_t digitOrder[kDigitKinds];    // [r - 1]: 1 + the digit at ranked position r
int32_t rankedDigits[kDigitKinds];  // [r - 1]: the digit at ranked position r

// A statement of text alone: the layout with no values.
void writeText(recio::UnitDesignator unit, const recio::RecordLayout& layout) {
  recio::beginWrite(unit, layout);
  recio::endWrite();
}

}  // namespace

void MainRun() {
  recio::connectUnit(kDrawsUnitNumber, kDrawsFileName, kDrawsFileNameLength);
  recio::connectUnit(kReportUnitNumber, kReportFileName, kReportFileNameLength, recio::FileUse::written);

  writeText(kConsole, layouts::TitleLayout);
  writeText(kReport, layouts::TitleLayout);
  writeText(kConsole, layouts::PromptLayout);

  recio::beginRead(kConsole, recio::kFreeForm, {&drawCount});
  recio::endRead();
  // The table has room for kMaxDraws draws; more are refused before any is read.
  // Zero and below simply mean no draws.
  if (drawCount > kMaxDraws) recio::refuseValue("Number of draws", drawCount, kMaxDraws);

  recio::beginRead(kDrawsFile, layouts::HeaderInLayout, {&numbersPerDraw, &poolSize});
  recio::endRead();
  if (numbersPerDraw > kMaxNumbersPerDraw) {
    recio::refuseValue("Numbers per draw", numbersPerDraw, kMaxNumbersPerDraw);
  }
  digitsPerDraw = 2 * numbersPerDraw;

  // One statement per draw, so each draw starts on a line of its own. Every
  // counted loop of the run fixes its number of passes when it starts: the
  // bounds are copied first, so that nothing the loop stores can change them.
  const int32_t draws = drawCount;
  const int32_t columns = digitsPerDraw;
  for (int32_t i = 1; i <= draws; ++i) {
    int32_t* const digits = drawTable.drawDigits[i - 1];
    recio::beginRead(kDrawsFile, layouts::DrawInLayout, {&drawTable.drawNumbers[i - 1]});
    for (int32_t j = 1; j <= columns; ++j) recio::readItem(&digits[j - 1]);
    recio::endRead();
  }

  // The summary repeats the number typed, whatever the file held.
  recio::beginWrite(kReport, layouts::SummaryLayout, {drawCount, numbersPerDraw, poolSize});
  recio::endWrite();

  tallyDigits(drawTable, drawCount, digitsPerDraw, digitTally, kReport);

  rankDigits(digitTally.digitCounts, digitOrder, kDigitKinds);

  writeText(kReport, layouts::AscendingHeadLayout);
  // Each percentage follows its ranked line: with no digits read, the first line
  // is written before the division 0 / 0 ends the run.
  for (int32_t r = 1; r <= kDigitKinds; ++r) {
    rankedDigits[r - 1] = digitOrder[r - 1] - 1;
    recio::beginWrite(kReport, layouts::RankedCountLayout,
                      {rankedDigits[r - 1], digitTally.digitCounts[r - 1]});
    recio::endWrite();
    computePercent(digitTally, r);
  }

  recio::beginWrite(kReport, layouts::TotalLayout, {digitTally.totalDigits});
  recio::endWrite();
  writeText(kReport, layouts::PercentHeadLayout);
  recio::beginWrite(kReport, layouts::PercentRowLayout,
                    {recio::realArray(digitTally.digitPercent, kDigitKinds)});
  recio::endWrite();
  recio::beginWrite(kReport, layouts::DigitRowLayout,
                    {recio::integerArray(rankedDigits, kDigitKinds)});
  recio::endWrite();

  // Most frequent first; the layout has ten fields and the statement ends after
  // the fifth value.
  recio::beginWrite(kReport, layouts::TopFiveLayout);
  for (int32_t r = kDigitKinds; r >= kLastTopFivePosition; --r) recio::writeItem(rankedDigits[r - 1]);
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

}  // namespace stats
