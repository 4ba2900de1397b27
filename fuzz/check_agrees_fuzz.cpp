// Fuzz target, differential: every draws file that lottery-draws' check passes
// is read by the record services, as lottery-digits reads it, to the values the
// check vouched for: the header's numbers, as many draws as it counted (up to
// the 365 that can be typed), their draw numbers, and numbers that are all in
// the pool and none repeated within a draw. The input is the file.
#include <cstdint>
#include <cstdlib>

#include "draws/draws_check.h"
#include "fuzz/fuzz_run.h"
#include "fuzz/memory_file.h"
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

// The header and the draws read as the main run reads them.
void readTheDraws() {
  using namespace layouts;
  const recio::UnitDesignator draws = recio::unitNumbered(1);
  recio::startRun();
  recio::connectUnit(1, "Tyraji.txt", 10);
  recio::beginRead(draws, HeaderInLayout, {&numbersPerDraw, &poolSize});
  recio::endRead();
  if (numbersPerDraw > kMaxNumbersPerDraw) abort();  // the check passed a header the run refuses
  const int32_t columns = 2 * numbersPerDraw;
  for (int32_t i = 0; i < drawCount; ++i) {
    recio::beginRead(draws, DrawInLayout, {&drawNumbers[i]});
    for (int32_t j = 0; j < columns; ++j) recio::readItem(&drawDigits[i][j]);
    recio::endRead();
  }
  recio::stopRun();
}

void ignoreProblem(void*, const draws::Problem&) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = fuzz::openBytes(data, size);
  const draws::CheckSummary summary = draws::checkDraws(file, ignoreProblem, nullptr);
  std::fclose(file);
  if (summary.readFailed) abort();
  if (summary.problems > 0 || summary.draws == 0) return 0;

  fuzz::enterScratchDirectory();
  drawCount = summary.draws < kMaxDraws ? static_cast<int32_t>(summary.draws) : kMaxDraws;
  fuzz::writeFile("Tyraji.txt", data, size);
  // The run's normal end (stopRun) is code 0; any report is a disagreement.
  if (fuzz::runToItsEnd(readTheDraws) != 0) abort();
  if (numbersPerDraw != summary.numbersPerDraw || poolSize != summary.poolSize) abort();
  if (drawNumbers[0] != summary.firstDrawNumber) abort();
  if (drawCount > 1 && drawNumbers[1] != summary.secondDrawNumber) abort();
  if (drawCount == summary.draws && drawNumbers[drawCount - 1] != summary.lastDrawNumber) abort();
  for (int32_t i = 0; i < drawCount; ++i) {
    bool drawn[100] = {};
    for (int32_t k = 0; k < numbersPerDraw; ++k) {
      const int32_t tens = drawDigits[i][2 * k];
      const int32_t ones = drawDigits[i][2 * k + 1];
      if (tens < 0 || tens > 9 || ones < 0 || ones > 9) abort();
      const int32_t number = tens * 10 + ones;
      if (number < 1 || number > poolSize || drawn[number]) abort();
      drawn[number] = true;
    }
  }
  return 0;
}
