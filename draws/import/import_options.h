// The values of import's options, read as a user writes them: counts in
// decimal (a leading zero is no octal), the separator by its character or its
// name, and what is wrong with a column named, in words.
#pragma once

#include <cstdint>
#include <string>

#include "draws/import/columns.h"

namespace draws {

// A count of decimal digits alone (blanks around them aside), from low to high.
bool readCount(const std::string& text, int32_t low, int32_t high, int32_t& value);

// A separator: one printable character that is neither a digit, a letter nor
// a quote, or the name "tab" or "space".
bool readSeparator(const std::string& text, char& separator);

// What is wrong with the columns an option names, as the message says it.
std::string columnFault(const char* option, ColumnFault fault, const std::string& item);

}  // namespace draws
