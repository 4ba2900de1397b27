// The ends of the run exactly as the program has them, and beside them the one
// thing a run in a fuzz target needs: to start with no report written yet, as
// a new process does.
#include "recio/run_error.cpp"

namespace recio {

void startFreshRun() {
  reportWritten = false;
  reportExitCode = 0;
  statementContext = StatementContext{};
}

}  // namespace recio
