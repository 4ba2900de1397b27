// Import's options as the command line gives them, and their values read as
// a user writes them: counts in decimal (a leading zero is no octal), the
// separator by its character or its name, and what is wrong with a column
// named, in words.
#pragma once

#include <cstdint>
#include <string>

#include "draws/draws_format.h"
#include "draws/import/columns.h"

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
  std::string output = kDrawsFileName;
  bool force = false;
  std::string source;  // "-": standard input
};

// A count of decimal digits alone (blanks around them aside), from low to high.
bool readCount(const std::string& text, int32_t low, int32_t high, int32_t& value);

// A separator: one printable character that is neither a digit, a letter nor
// a quote, or the name "tab" or "space".
bool readSeparator(const std::string& text, char& separator);

// What is wrong with the columns an option names, as the message says it.
std::string columnFault(const char* option, ColumnFault fault, const std::string& item);

}  // namespace draws
