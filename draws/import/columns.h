// The columns of a source named on the command line: a 1-based position, a
// range of positions (2-7), the name a header row gives the column, with case
// ignored, or a range of names ("Ball 1-Ball 6"); and the integers a field holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "draws/import_limits.h"

namespace draws {

struct ColumnRef {
  int32_t first;  // 1-based; 0 when the column is named
  int32_t last;
  std::string name;  // a name, or a range of names ("Ball 1-Ball 6") told apart by the header
};

enum class ColumnFault : uint8_t { none, empty, zero, tooFar, backwards, tooMany };

// One column (a position or a name, no range).
ColumnFault parseColumn(std::string_view text, ColumnRef& column);
// A comma-separated list of columns and ranges. On failure error holds the item at fault.
ColumnFault parseColumnList(std::string_view text, std::vector<ColumnRef>& columns, std::string& error);

// The lower case of ASCII letters and of the Russian alphabet (UTF-8).
std::string foldCase(std::string_view text);

// Names compare with case ignored, in ASCII and in the Russian alphabet.
bool sameColumnName(std::string_view header, std::string_view name);

// The 0-based indices of the columns, in the order named; a name is looked up
// in the header, a name with a dash as a whole first and then as a range of
// two names. On failure missing holds the name that is not there; no more
// than kMostColumnsNamed columns are taken.
bool resolveColumns(const std::vector<ColumnRef>& columns, const std::vector<std::string>& header,
                    std::vector<int32_t>& indices, std::string& missing);

// The integers of a field: digit runs separated by blanks, TABs, commas,
// semicolons, bars, dashes, slashes or plus signs ("5, 12, 19", "08 13 27",
// "1-2-3", "5 12 + 8"), nothing else. Returns false for a field
// that holds anything else (a date, a word); an empty field holds none. Values
// too large for 64 bits are stored as the largest value.
bool integersOf(std::string_view field, std::vector<uint64_t>& values);
// The same, the integers added after those values holds already; a field that
// holds anything else leaves values as they were.
bool appendIntegerList(std::string_view field, std::vector<uint64_t>& values);
inline bool appendIntegersOf(std::string_view field, std::vector<uint64_t>& values) {
  // Most fields hold one short number: read at once, where the row is taken.
  constexpr size_t kMostDigitsAtOnce = 18;  // no overflow in 64 bits
  if (!field.empty() && field.size() <= kMostDigitsAtOnce) {
    uint64_t value = 0;
    size_t at = 0;
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
      value = value * 10 + static_cast<uint64_t>(field[at] - '0');
    }
    if (at == field.size()) {
      values.push_back(value);
      return true;
    }
  }
  return appendIntegerList(field, values);
}

// The text without the blanks and TABs around it; most fields have none.
inline std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace draws
