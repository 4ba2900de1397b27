// check: reads a draws file exactly as lottery-digits reads it and finds every
// problem on the way, both those that would stop lottery-digits and those that
// it would count silently but wrongly. Nothing of the draws is stored, so the
// check takes the same memory for ten draws as for a million.
#pragma once

#include <cstdint>
#include <cstdio>

namespace draws {

enum class ProblemKind : uint8_t {
  // The file and its header.
  emptyFile,
  byteOrderMark,
  strayReturn,
  numbersPerDrawNotNumber,
  numbersPerDrawOutOfRange,
  poolNotNumber,
  poolOutOfRange,
  noDraws,
  blankFirstDraw,   // a blank line where the first draw belongs: read as a draw of zeros
  // A draw line.
  drawNumberNotNumber,
  digitAfterDrawNumber,
  blankInNumber,
  tabInNumber,
  signInNumber,
  commaInNumber,
  nulInNumber,
  otherInNumber,    // a '#': read as 0, like a blank
  foreignInNumber,  // a letter, a '.', any other byte: stops lottery-digits
  lineTooShort,
  numberOutsidePool,
  repeatedNumber,
};

struct Problem {
  ProblemKind kind;
  int64_t line;    // from 1
  int64_t column;  // from 1
  uint8_t byte;    // the byte found (where the kind is about one)
  int32_t value;   // the value read (numbers per draw, pool size, a drawn number)
  int32_t index;   // which number of the draw, from 1
  int32_t other;   // the number it repeats, or the pool size
};

// Where the draw number ends and the numbers begin, from the draw line's layout.
struct DrawColumns {
  int32_t drawNumberEnd;
  int32_t firstNumberColumn;
};
DrawColumns drawColumns();

// Whether lottery-digits stops at the problem (otherwise it reads on, wrongly).
bool stopsLotteryDigits(ProblemKind kind);

using ProblemHandler = void (*)(void* context, const Problem& problem);

struct CheckSummary {
  int64_t problems;
  int32_t numbersPerDraw;
  int32_t poolSize;
  int64_t draws;
  int64_t lastDrawLine;       // 0: no draws
  int32_t firstDrawNumber;
  int32_t secondDrawNumber;
  int32_t lastDrawNumber;
  // The dates after the numbers (YYYYMMDD; 0 where a line has none), and the
  // first line where the dates and the draw numbers tell opposite orders.
  int32_t firstDate;
  int32_t secondDate;
  int32_t lastDate;
  int64_t orderDisagreesLine;
  int64_t blankLine;          // the blank line that ends the draws; 0: none
  int64_t linesAfterBlank;    // lines with something on them after it
  bool readFailed;
  int readError;
};

CheckSummary checkDraws(std::FILE* file, ProblemHandler handler, void* context);

// A draw line as the check has read it, for a caller that counts the draws in
// the same pass (stats): the numbers read, in order (all of them only on a line
// without a problem), and where the columns after them begin.
struct DrawsLine;
struct DrawRead {
  const DrawsLine* line;
  const int32_t* numbers;
  int32_t count;
  int32_t afterNumbers;  // the offset in the line of the first byte after the numbers
  int32_t drawNumber;    // as read (0 where it is no number)
};
using DrawHandler = void (*)(void* context, const DrawRead& draw);

// The same check, with each draw line also handed to onDraw (with the same context).
CheckSummary checkDraws(std::FILE* file, ProblemHandler handler, DrawHandler onDraw, void* context);

}  // namespace draws
