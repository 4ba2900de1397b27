// import: turns a published history (delimited text) into the draws file
// lottery-digits reads. Every line of the source is checked first; a source with
// a bad line is refused whole, each bad line named, and nothing is written.
#pragma once

#include <cstdint>
#include <string>

namespace draws {

struct ImportOptions {
  int32_t numbers = 0;  // K, numbers per draw
  int32_t pool = 0;     // N, the numbers are 1 to N
  std::string drawColumn;     // empty: none named
  std::string numberColumns;  // empty: none named
  bool reverse = false;
  std::string output = "Tyraji.txt";
  bool force = false;
  std::string source;
};

// Runs the command; returns the exit code.
int runImport(const ImportOptions& options);

}  // namespace draws
