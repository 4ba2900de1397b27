// The process: its start, its memory and its end.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/posix/console.h"

namespace platform {

namespace {

void ignoreSignal(int number) {
  struct sigaction ignoring = {};
  ignoring.sa_handler = SIG_IGN;
  sigemptyset(&ignoring.sa_mask);
  sigaction(number, &ignoring, nullptr);
}

// A standard handle the process was started without would be taken by the first
// file opened, and the console's bytes and the reports would land in that file.
void fillStandardHandles() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
      // The lowest free handle is the one missing.
      (void)open("/dev/null", O_RDWR | O_NOCTTY);
    }
  }
}

}  // namespace

void startProcess() {
  fillStandardHandles();
  // A reader that has gone away and a file size limit then come back as failed
  // writes (EPIPE, EFBIG), which end the run with its report.
  ignoreSignal(SIGPIPE);
  ignoreSignal(SIGXFSZ);
  settleConsole();
}

void* allocateMemory(size_t size) { return std::malloc(size); }

void releaseMemory(void* memory) { std::free(memory); }

void endProcess(int32_t code) {
  discardTypedAhead();
  _exit(code);
}

}  // namespace platform
