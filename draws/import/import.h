// import: turns a published history (delimited text) into the draws file
// lottery-digits reads. The whole source is read once to learn its shape, and
// its columns are chosen only where one reading fits all of it; it is read a
// second time to take the draws. A source with a bad line, or one that could be
// read in more than one way, is refused whole, each bad line named, and nothing
// is written.
#pragma once

#include <string>

namespace draws {

// The command line as given: the values are read, and checked, by the command.
struct ImportOptions {
  std::string numbers;  // K, numbers per draw
  std::string pool;     // N, the numbers are 1 to N
  std::string drawColumn;     // empty: none named
  std::string numberColumns;  // empty: none named
  std::string dateColumn;     // empty: none named
  std::string dateOrder;      // "", "dmy" or "mdy"
  std::string encoding;       // empty: UTF-8
  std::string delimiter;      // empty: found from the first lines
  bool newestFirst = false;
  bool oldestFirst = false;
  std::string output = "Tyraji.txt";
  bool force = false;
  std::string source;  // "-": standard input
};

// Runs the command; returns the exit code.
int runImport(const ImportOptions& options);

}  // namespace draws
