// Fuzz target: the draws file. The first two bytes of an input give the number
// of draws, the rest is "Tyraji.txt"; the run reads the header and the draws as
// the main run does, then writes what it read through the output layouts, the
// draw numbers also taken as the bits of single-precision numbers, so that
// every kind of value meets the output editing.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_run.h"
#include "layouts/layouts.h"
#include "layouts/limits.h"
#include "recio/statements.h"

namespace {

using layouts::kMaxDraws;
using layouts::kMaxNumbersPerDraw;

int32_t drawCount;
int32_t numbersPerDraw;
int32_t poolSize;
int32_t drawNumbers[kMaxDraws];
int32_t drawDigits[kMaxDraws][2 * kMaxNumbersPerDraw];
float asReals[kMaxDraws];

void readAndWriteTheDraws() {
  using namespace layouts;
  const recio::UnitDesignator draws = recio::unitNumbered(1);
  const recio::UnitDesignator report = recio::unitNumbered(3);
  recio::startRun();
  recio::connectUnit(1, "Tyraji.txt", 10);
  recio::connectUnit(3, "Rezult.txt", 10);
  recio::beginWrite(report, TitleLayout);
  recio::endWrite();
  recio::beginRead(draws, HeaderInLayout, {&numbersPerDraw, &poolSize});
  recio::endRead();
  if (numbersPerDraw > kMaxNumbersPerDraw) recio::refuseValue("Numbers per draw", numbersPerDraw, kMaxNumbersPerDraw);
  const int32_t columns = 2 * numbersPerDraw;
  for (int32_t i = 0; i < drawCount; ++i) {
    recio::beginRead(draws, DrawInLayout, {&drawNumbers[i]});
    for (int32_t j = 0; j < columns; ++j) recio::readItem(&drawDigits[i][j]);
    recio::endRead();
  }
  recio::beginWrite(report, SummaryLayout, {drawCount, numbersPerDraw, poolSize});
  recio::endWrite();
  for (int32_t i = 0; i < drawCount; ++i) {
    recio::beginWrite(report, RankedCountLayout, {drawNumbers[i], columns > 0 ? drawDigits[i][0] : 0});
    recio::endWrite();
    std::memcpy(&asReals[i], &drawNumbers[i], sizeof asReals[i]);
  }
  recio::beginWrite(report, PercentRowLayout, {recio::realArray(asReals, drawCount)});
  recio::endWrite();
  recio::beginWrite(report, DigitRowLayout, {recio::integerArray(drawNumbers, drawCount)});
  recio::endWrite();
  recio::stopRun();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  fuzz::enterScratchDirectory();
  // From -2 to the table's limit: none, and the most a run may read.
  drawCount = (data[0] | data[1] << 8) % (kMaxDraws + 3) - 2;
  fuzz::writeFile("Tyraji.txt", data + 2, size - 2);
  fuzz::writeFile("Rezult.txt", nullptr, 0);
  fuzz::runToItsEnd(readAndWriteTheDraws);
  return 0;
}
