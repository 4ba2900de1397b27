// Fuzz target: the typed line on redirected input. The first byte of an input
// gives the number of targets (one to four), the rest is standard input; the
// run shows the prompt, reads the free-form values as the keyboard read does,
// and writes them back to the console.
#include <cstdint>

#include "fuzz/fuzz_run.h"
#include "layouts/layouts.h"
#include "recio/statements.h"

namespace {

int32_t targetCount;
int32_t values[4];

void readTheTypedLine() {
  using namespace layouts;
  recio::startRun();
  recio::beginWrite(recio::kConsole, PromptLayout);
  recio::endWrite();
  recio::beginRead(recio::kConsole, recio::kFreeForm, {&values[0]});
  for (int32_t target = 1; target < targetCount; ++target) recio::readItem(&values[target]);
  recio::endRead();
  recio::beginWrite(recio::kConsole, SummaryLayout, {values[0], values[1], values[2]});
  recio::endWrite();
  recio::stopRun();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz::enterScratchDirectory();
  targetCount = 1 + data[0] % 4;
  for (int32_t& value : values) value = 0;
  fuzz::writeFile("typed", data + 1, size - 1);
  fuzz::takeStandardInputFrom("typed");
  fuzz::runToItsEnd(readTheTypedLine);
  return 0;
}
