// Reading a published history: delimited text as spreadsheets and lottery
// sites write it. The separator (comma, semicolon, TAB or blanks) is found from
// the first lines, or named; quoted fields may hold the separator; CR LF, LF or
// CR alone end a line; a UTF-8 byte order mark is dropped; text in another
// encoding is made UTF-8 as it is read. Rows reach the caller one at a time
// with the line each starts on, so the source is never held whole, and a row
// is at most kLongestRow bytes, so that memory stays flat whatever the source.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "draws/import_limits.h"

namespace draws {

struct SourceRow {
  int64_t line;  // where the row starts, from 1
  std::span<const std::string_view> fields;  // valid until the handler returns
  char separator;  // what parts the fields
};

// Called once per row that holds anything; returns false to stop reading.
using RowHandler = bool (*)(void* context, const SourceRow& row);

struct SourceOptions {
  char separator = 0;        // 0: found from the first lines
  const char* encoding = nullptr;  // nullptr: UTF-8
  // Where the bytes read are copied as they come, so that a source that can be
  // read only once (standard input) can be read again; nullptr: nowhere. It
  // returns false, errno set, where it cannot keep them.
  bool (*copy)(void* context, const char* bytes, size_t size) = nullptr;
  void* copyContext = nullptr;
};

struct SourceReading {
  char separator;  // ',', ';', '\t', ' ' or the one named
  char rival;      // a second separator the first lines fit as well: the detection cannot tell
  bool readFailed;
  int error;       // errno of a failed read
  bool outOfMemory;
  int64_t longRowLine;    // the line of a row longer than kLongestRow; 0: none
  int64_t badByteLine;    // the line of a byte that is not text in the encoding; 0: none
  uint8_t badByte;
  bool utf16Mark;         // the source starts as UTF-16 text does, and no encoding named reads it so
  bool copyFailed;        // the copy could not be written; error holds why
};

struct SeparatorGuess {
  char separator;
  char rival;  // 0, or another that fits the lines as well
};

// Picks the separator from the first lines of a source: of TAB, semicolon,
// comma and bar, the one that stands (outside quotes) on the most of the lines
// holding anything, and on more than half of them (a title above the header
// or a note below the draws lacks it); of two on as many lines, the one that
// stands as often on each; else blanks.
SeparatorGuess detectSeparator(std::string_view sample);

SourceReading readDelimitedSource(std::FILE* file, RowHandler handler, void* context,
                                  const SourceOptions& options = {});

}  // namespace draws
