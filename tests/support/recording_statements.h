// A recording stand-in for the transfer statements of recio/statements.h: the
// statistics tests link it in place of the record services (tests/CMakeLists.txt)
// and drive the statistics without them. Every call becomes one text line:
//
//   connectUnit 1 "Tyraji.txt"
//   beginWrite 3 SummaryLayout 2 6 45
//   beginWrite 3 PercentRowLayout reals(10) 1 2 3 ...
//   writeItem 9
//   endWrite
//   beginRead * free-form -> 2
//   readItem -> 5
//   checkedQuotient 300 / 12 -> 1
//
// The unit is * for the console; the layout is named by its address; the values
// written are listed in order, arrays with their kind and count; a read lists the
// values it stored in its targets, taken from the script in order. The stand-in
// decides nothing the services decide: a quotient is recorded with its operands
// and answered by the number of the call (1 for the first, 2 for the second...),
// so a test sees where each answer goes, and what a quotient with no value does
// is the services' own and tested with them. The ends of the run (stopRun,
// refuseValue) record themselves and end the process, as the real ones do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Recording {
  std::string lines;  // every recorded line, each ended by \n
  int exitCode = -1;  // -1 when the child ended by a signal
};

// The exit codes of a recorded run besides kRoutineReturned (run_program.h),
// which means that the body returned.
constexpr int kRecordedStop = 0;        // stopRun
constexpr int kRecordedRefusal = 1;     // refuseValue
constexpr int kScriptUsedUp = 98;       // a read found no value left in the script
constexpr int kTooManyLinesRecorded = 99;  // a runaway child

// Runs body in a child process (runInChild) whose reads take their values from
// script, and returns what it recorded.
Recording recordRun(void (*body)(), const std::vector<int32_t>& script);

}  // namespace testing_support
