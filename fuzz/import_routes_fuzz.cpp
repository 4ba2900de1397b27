// Fuzz target: import's routes to the draws of a history, side by side. The
// input's bytes make the choices of a history as players bring them (its
// lottery, its columns, the rows and what is odd in them); the draws taken as
// the rows come, and from the records of the first reading, must be those a
// second reading of the rows gives, problems and all.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/import_routes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t at = 0;
  // Each choice takes the next byte, or two where it has more than 256 ways;
  // past the end of the input every choice is the first.
  const auto pick = [&](uint32_t count) -> uint32_t {
    uint32_t value = 0;
    for (uint32_t room = 1; room < count && at < size; room <<= 8) value = (value << 8) | data[at++];
    return value % count;
  };
  const testing_support::RoutedSource source = testing_support::makeRoutedSource(pick);
  const std::string disagreement = testing_support::importRoutesDisagree(source);
  if (!disagreement.empty()) {
    std::fputs(disagreement.c_str(), stderr);
    std::abort();
  }
  return 0;
}
