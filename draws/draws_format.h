// The draws file's format, for every command that writes or reads one. Its
// columns are those lottery-digits' own layouts are built from
// (layouts/limits.h) and its name is the one lottery-digits opens
// (layouts/file_names.h):
//   the header: the numbers per draw right-aligned in columns 1-2, the pool
//   size in columns 3-5;
//   a line per draw: its number right-aligned in columns 1-4 (the last four
//   digits of a longer one), two blanks, each number as two digits, and where
//   known two blanks and the date as YYYY-MM-DD, which lottery-digits does not
//   read; every line ends in CR LF.
// The file is published as every file of the tool is (publish.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "draws/calendar.h"
#include "draws/publish.h"
#include "layouts/file_names.h"
#include "layouts/limits.h"

namespace draws {

using layouts::kDrawsFileName;
using layouts::kReportFileName;

// As many numbers to a line as its digit columns fill, each of two digits at
// most, so that the pool is 1 to 99 at most.
constexpr int32_t kMostNumbersPerDraw = layouts::kMaxNumbersPerDraw;
constexpr int32_t kLargestPool = layouts::kLargestPoolSize;

// The columns of the draw number: a longer one keeps its last digits, so the
// numbers run on from 9999 to 0000.
constexpr uint64_t wrapOf(int32_t digits) { return digits == 0 ? 1 : 10 * wrapOf(digits - 1); }
constexpr uint64_t kDrawNumberWrap = wrapOf(layouts::kDrawNumberWidth);

// Whether the draw numbers step up (1), down (-1) or not at all (0) from one
// line to the next, counted across the wrap: 0002 follows 9998.
int drawNumberStep(int32_t from, int32_t to);

// The longest line written: a draw line with every number and a date.
constexpr size_t kLongestDrawLine = layouts::kDrawLineColumns + 2 + kDateLength + 2;

// The header line at out, with its CR LF; returns its end.
char* putHeaderLine(char* out, int32_t numbersPerDraw, int32_t poolSize);
// A draw line at out, with its CR LF; date is YYYYMMDD, 0 for none. Returns its
// end, at most kLongestDrawLine bytes on.
char* putDrawLine(char* out, uint64_t drawNumber, const uint8_t* numbers, int32_t numbersPerDraw, int32_t date);

// The date a draw line carries after its numbers: one blank or more, then
// YYYY-MM-DD with a blank or the line's end right after it. `from` is the
// offset of the first byte after the numbers, `end` that of the end of the
// line's data.
struct DateOnLine {
  int32_t value;        // YYYYMMDD; 0: the line carries none
  const uint8_t* text;  // its kDateLength bytes; nullptr: none
};
DateOnLine dateAfterNumbers(const uint8_t* line, int64_t from, int64_t end);

// The draws to write, in the order given.
struct DrawsToWrite {
  int32_t numbersPerDraw;
  int32_t poolSize;
  const std::vector<uint64_t>* drawNumbers;  // [draw]
  const std::vector<uint8_t>* numbers;       // [draw * numbersPerDraw + k]
  const std::vector<uint32_t>* order;        // the draws, first line first
  const std::vector<int32_t>* dates = nullptr;  // [draw] YYYYMMDD, after the numbers; nullptr: none
};

// Without replace, a file already at path is left as it is (outcome exists).
WriteResult writeDrawsFile(const std::string& path, const DrawsToWrite& draws, bool replace);

}  // namespace draws
