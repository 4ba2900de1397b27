// The process as a fuzz target has it: memory as usual, and an end of the run
// that comes back to the target rather than ending the process.
#include <cstdlib>

#include "fuzz/fuzz_run.h"
#include "platform/platform.h"

namespace platform {

void startProcess() {}

void* allocateMemory(size_t size) { return std::malloc(size); }

void releaseMemory(void* memory) { std::free(memory); }

void endProcess(int32_t code) { fuzz::endOfRun(code); }

}  // namespace platform
