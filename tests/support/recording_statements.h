// A recording stand-in for the transfer statements, for driving the statistics
// without the record services. Every call becomes one text line:
//
//   connectUnit 1 "Tyraji.txt"
//   beginWrite 3 SummaryLayout 2 6 45
//   beginWrite 3 PercentRowLayout reals(10) 0 4.1666665 ...
//   writeItem 9
//   endWrite
//   beginRead * free-form -> 2
//   readItem -> 5
//   checkedQuotient 300 / 12
//
// The unit is * for the console; the layout is named by its address; the values
// written are listed in order, arrays with their kind and count; a read lists the
// values it stored in its targets, taken from the script in order. The ends of the
// run (stopRun, refuseValue, a quotient with divisor 0) record themselves and end
// the process, as the real ones do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Recording {
  std::string lines;  // every recorded line, each ended by \n
  int exitCode = -1;  // -1 when the child ended by a signal
};

// Runs body in a forked child whose reads take their values from script, and
// returns what it recorded. Exit codes: 0 stopRun, 1 refuseValue, 129 a quotient
// 0 / 0, 131 x / 0; 97 when body returns, 98 when a read finds the script used up,
// 99 when the child records an absurd number of lines.
Recording recordRun(void (*body)(), const std::vector<int32_t>& script);

}  // namespace testing_support
