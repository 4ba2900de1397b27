// The whole program seen from its own logic: one straight pass from connecting
// the two files to the normal stop.
#pragma once

namespace digits {

[[noreturn]] void MainRun();

// The run's values as at the start of a process, where MainRun finds them all
// zero: for a fuzz target that runs the program again in one process.
void resetMainRun();

}  // namespace digits
