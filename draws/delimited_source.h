// Reading a published history: delimited text as spreadsheets and lottery
// sites write it. The separator (comma, semicolon, TAB or blanks) is found from
// the first lines; quoted fields may hold the separator; CR LF or LF; a UTF-8
// byte order mark is dropped. Rows reach the caller one at a time with the line
// each starts on, so the source is never held whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace draws {

struct SourceRow {
  int64_t line;  // where the row starts, from 1
  std::span<const std::string_view> fields;  // valid until the handler returns
};

// Called once per row that holds anything; returns false to stop reading.
using RowHandler = bool (*)(void* context, const SourceRow& row);

struct SourceReading {
  char separator;  // ',', ';', '\t' or ' '
  bool readFailed;
  int error;       // errno of a failed read
  bool outOfMemory;
};

// Picks the separator from the first lines of a source: the first of TAB,
// semicolon and comma that stands (outside quotes) on every line holding
// anything; else blanks.
char detectSeparator(std::string_view sample);

SourceReading readDelimitedSource(std::FILE* file, RowHandler handler, void* context);

}  // namespace draws
