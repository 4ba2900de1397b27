// Fuzz target: the draws file. The first two bytes of an input give the number
// of draws typed at the prompt, the rest is "Tyraji.txt"; each input is one
// whole run of the program's main run, so that the header, the draws and every
// value they give meet the reading, the statistics and the output editing as a
// user's file would.
#include <cstdint>
#include <cstdio>

#include "fuzz/fuzz_run.h"
#include "layouts/limits.h"
#include "recio/statements.h"
#include "digits/main_run.h"

namespace {

void runTheProgram() {
  recio::startRun();
  // The values of the last input's run are still there; a new process would
  // have them zero.
  digits::resetMainRun();
  digits::MainRun();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  fuzz::enterScratchDirectory();
  // From -2 to two beyond the table's limit: none, the most a run may read,
  // and the refusal of more.
  const int32_t drawCount = (data[0] | data[1] << 8) % (layouts::kMaxDraws + 5) - 2;
  char typed[16];
  const int length = std::snprintf(typed, sizeof typed, "%d\r\n", static_cast<int>(drawCount));
  fuzz::writeFile("typed", reinterpret_cast<const uint8_t*>(typed), static_cast<size_t>(length));
  fuzz::takeStandardInputFrom("typed");
  fuzz::writeFile("Tyraji.txt", data + 2, size - 2);
  fuzz::writeFile("Rezult.txt", nullptr, 0);
  fuzz::runToItsEnd(runTheProgram);
  return 0;
}
