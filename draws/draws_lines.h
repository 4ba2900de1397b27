// The draws file cut into lines as the record reader cuts it: a line runs up to
// and including its LF; a CR or LF ends the data of the line that fields can
// read; a last line without LF is complete; a run of Ctrl-Z and NUL bytes at the
// very end of the file is not data. The file is read in large blocks and a line
// is handed out where it lies in its block; only a line that runs over a
// block's end is gathered, and of it only its start, so memory stays the same
// however many lines or however long a line the file holds.
#pragma once

#include <cstdint>
#include <cstdio>

#include "layouts/limits.h"

namespace draws {

// More than any layout reads of a line.
constexpr int32_t kKeptLineStart = 64;
static_assert(kKeptLineStart > layouts::kDrawLineColumns);

struct DrawsLine {
  int64_t number;       // from 1
  // The first kept bytes of the line (all of it, or at least kKeptLineStart).
  // Where the data ends within them, the byte at dataLength is a CR or an LF,
  // so that field gathering stops there.
  const uint8_t* bytes;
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
