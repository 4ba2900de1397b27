// The draws file cut into lines as the record reader cuts it: a line runs up to
// and including its LF; a CR or LF ends the data of the line that fields can
// read; a last line without LF is complete; a run of Ctrl-Z and NUL bytes at the
// very end of the file is not data. The file is read in large blocks and only
// the start of each line is kept, so memory stays the same however many lines
// or however long a line the file holds.
#pragma once

#include <cstdint>
#include <cstdio>

namespace draws {

// More than any layout reads of a line (a draw line reads at most 46 columns).
constexpr int32_t kKeptLineStart = 64;

struct DrawsLine {
  int64_t number;       // from 1
  // The first bytes of the line; the byte after the data (at dataLength) is an
  // LF when the data ends within them, so that field gathering stops there.
  uint8_t bytes[kKeptLineStart + 1];
  int32_t kept;
  int64_t dataLength;   // bytes before the first CR or LF
  bool blank;           // the data holds only blanks and TABs (or nothing)
  bool strayReturn;     // a CR ends the data but the line goes on after it
};

// Called once per line; returns false to stop reading.
using LineHandler = bool (*)(void* context, const DrawsLine& line);

struct ReadOutcome {
  bool readFailed;  // the file could not be read to its end
  int error;        // errno of the failure
};

// Reads the open file to its end (or until the handler says stop).
ReadOutcome readDrawsLines(std::FILE* file, LineHandler handler, void* context);

}  // namespace draws
