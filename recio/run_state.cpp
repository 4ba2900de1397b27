#include "recio/run_state.h"

#include "platform/platform.h"
#include "recio/statements.h"

namespace recio {

constinit RunState runState{};

void resetRunState() { runState = RunState{}; }

void startRun() {
  platform::startProcess();
  createConsole();
}

}  // namespace recio
