// The process: its start, its memory and its end.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/posix/console.h"
#include "platform/tool_files.h"

namespace platform {

namespace {

void ignoreSignal(int number) {
  struct sigaction ignoring = {};
  ignoring.sa_handler = SIG_IGN;
  sigemptyset(&ignoring.sa_mask);
  sigaction(number, &ignoring, nullptr);
}

}  // namespace

void fillStandardHandles() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
      // The lowest free handle is the one missing. Open for reading only, it
      // gives the end of the input at once, and a write to it fails (EBADF) as
      // the write to the closed handle would have.
      (void)open("/dev/null", O_RDONLY | O_NOCTTY);
    }
  }
}

void ignoreWriteSignals() {
  ignoreSignal(SIGPIPE);
  ignoreSignal(SIGXFSZ);
}

void startProcess() {
  fillStandardHandles();
  ignoreWriteSignals();
  settleConsole();
}

void* allocateMemory(size_t size) { return std::malloc(size); }

void releaseMemory(void* memory) { std::free(memory); }

void endProcess(int32_t code) {
  discardTypedAhead();
  _exit(code);
}

}  // namespace platform
