// The stats command: reads a draws file as check does, refuses it where check
// finds a problem, and writes what its counts mean as text, CSV or a page.
#pragma once

#include <cstdint>
#include <string>

namespace draws {

struct StatsOptions {
  int64_t draws = 0;        // the first N draws; 0 with drawsGiven false: all of them
  bool drawsGiven = false;
  std::string format = "text";
  std::string output;       // empty: the standard output
  std::string path = "Tyraji.txt";
};

// Runs the command; returns the exit code.
int runStats(const StatsOptions& options);

}  // namespace draws
