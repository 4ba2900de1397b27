// The stats command: reads a draws file as check does, refuses it where check
// finds a problem, and writes what its counts mean as text, CSV or a page.
#pragma once

#include <string>

#include "draws/period.h"

namespace draws {

struct StatsOptions {
  PeriodOptions period;     // the draws counted
  bool compare = false;     // set beside the period of as many draws just before it
  std::string title;        // the lottery's name; empty: none
  std::string format = "text";
  std::string output;       // empty: the standard output
  bool force = false;       // replace an output that is no report of stats
  std::string path = "Tyraji.txt";
};

// Runs the command; returns the exit code.
int runStats(const StatsOptions& options);

}  // namespace draws
