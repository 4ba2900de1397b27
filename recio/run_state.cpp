#include "recio/run_state.h"

#include "platform/platform.h"
#include "recio/statements.h"

namespace recio {

constinit RunState runState{};

void resetRunState() {
  runState = RunState{};
  valuesAhead = ValuesAhead{};
}

void startRun() {
  platform::startProcess();
  createConsole();
}

}  // namespace recio
