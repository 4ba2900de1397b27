/*
 * Holds the one static run state and the short calls that reset it, start a run or statement, or
 * write straight to a standard handle.
 */
#include "recio/run_state.h"

#include "platform/platform.h"
#include "recio/statements.h"

namespace recio {

constinit RunState runState{};

void resetRunState() {
  runState = RunState{};
}

void beginStatement(StatementKind kind, Unit* unit) {
  runState.statement = StatementContext{kind, unit, nullptr, 0};
}

void restartServices(void (*endOfRun)(int32_t exitCode)) {
  // The reset clears the hook too, so the hook must be set after it.
  resetRunState();
  runState.endOfRun = endOfRun;
}

void startRun() {
  platform::startProcess();
  createConsole();
}

bool showText(const uint8_t* bytes, int32_t length) {
  return platform::writeText(platform::kStandardOutput, bytes, length) == platform::Failure::none;
}

bool reportText(const uint8_t* bytes, int32_t length) {
  return platform::writeBytes(platform::kStandardError, bytes, length) == platform::Failure::none;
}

}  // namespace recio
