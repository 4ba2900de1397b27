// Draws files and the problems check finds in them (line, column, kind): the
// table the unit test runs through the checker and the end-to-end test runs
// through lottery-digits, to show that the files check calls sound are read
// by lottery-digits to the end and that those with a problem that stops it do
// stop it.
#pragma once

#include <string>
#include <vector>

#include "draws/draws_check.h"

namespace draws::testing {

// The problems a check hands to its handler, kept in order.
struct Collected {
  // Copies, because the handler gets each problem by reference. The unit test compares this list
  // with the expected one in sequence, so a problem reported out of turn fails a row just as a
  // missing one does.
  std::vector<DrawsProblem> problems;
};

// A plain function with its state behind a void pointer, since checkDraws takes a function pointer
// and a context. The context must be the address of a Collected that outlives the check; the cast
// cannot verify it.
inline void collect(void* context, const DrawsProblem& problem) {
  static_cast<Collected*>(context)->problems.push_back(problem);
}

// The part of a problem that the table pins down; the byte, the value and the indexes are not
// compared. Columns count from 1: in "   1  01 02 03" the second number takes columns 9 and 10, so
// its blank is expected at 9. The third takes 11 and 12, which hold "2 ", so the next blank is at
// 12.
struct Expected {
  int64_t line;
  int64_t column;
  DrawsProblemKind kind;
};

struct CheckCase {
  const char* name;
  // A std::string, so that a file can hold NUL bytes. A row with a NUL needs the s suffix on its
  // literal, or the string would end at the first one. Some literals are split in two because an
  // escape would otherwise swallow the digits after it: "\0" followed by 203 would read as the
  // octal escape \020 and a 3.
  std::string file;
  // Empty for a sound file, from which the end-to-end test expects exit code 0. Two problems may
  // share a place, as in "cr inside a line", and then stand in the order they are reported.
  std::vector<Expected> problems;
  // A draw line with a problem still counts, while a blank line straight after the header leaves
  // 0.
  int64_t draws;  // how many draw lines check counts
};

using K = DrawsProblemKind;
using namespace std::string_literals;

// The problems at which lottery-digits stops; at every other one it reads on,
// wrongly. The end-to-end test holds lottery-digits to this.
inline bool stopsLotteryDigits(DrawsProblemKind kind) {
  switch (kind) {
    case K::emptyFile:
    case K::byteOrderMark:
    case K::numbersPerDrawNotNumber:
    case K::numbersPerDrawOutOfRange:
    case K::poolNotNumber:
    case K::noDraws:
    case K::drawNumberNotNumber:
    case K::foreignInNumber:
      return true;
    // A new kind lands here with no warning from the compiler, so one that stops lottery-digits
    // must be added above. One sorted wrongly shows up in the end-to-end test as soon as a row has
    // it.
    default:
      return false;
  }
}

// Built on the first call and handed out by reference; as the function is inline, all sources of
// one program share a single table.
inline const std::vector<CheckCase>& checkCases() {
  static const std::vector<CheckCase> cases = {
      // Sound forms.
      {"crlf with dates", " 3 36\r\n   2  112436 2023-12-23\r\n   1  010203 2023-12-16\r\n", {}, 2},
      {"lf alone", " 3 36\n   2  112436\n   1  010203\n", {}, 2},
      {"ctrl z at the end", " 3 36\r\n   1  010203\r\n\x1a", {}, 1},
      {"nul run at the end", " 3 36\r\n   1  010203\r\n\0\0\x1a"s, {}, 1},
      {"last line without lf", " 3 36\r\n   2  112436\r\n   1  010203", {}, 2},
      {"ctrl z after a last line without lf", " 3 36\n   1  010203\x1a\x1a", {}, 1},
      {"lines beyond the draws", " 3 36\n   2  112436\n   1  010203\n\nSource: the lottery's site\n", {}, 2},
      {"blank lines at the end", " 3 36\n   1  010203\n\n  \n", {}, 1},
      {"header with a comma", "3,36\n   1  010203\n", {}, 1},
      {"header with the pool after a blank", "3 36\n   1  010203\n", {}, 1},
      {"draw number left in its columns", " 3 36\n1     010203\n0001--112436\n", {}, 2},
      {"draw number ended by a comma", " 3 36\n1,  010203\n", {}, 1},
      {"more numbers than the header says", " 3 36\n   1  01020304\n", {}, 1},
      {"twenty numbers", "20 99\n   1  0102030405060708091011121314151617181920\n", {}, 1},

      // The file and its header.
      {"empty file", "", {{1, 1, K::emptyFile}}, 0},
      {"nothing but ctrl z", "\x1a", {{1, 1, K::emptyFile}}, 0},
      {"byte order mark", "\xEF\xBB\xBF 3 36\n   1  010203\n", {{1, 1, K::byteOrderMark}}, 1},
      {"letter in numbers per draw", " x 36\n   1  010203\n", {{1, 2, K::numbersPerDrawNotNumber}}, 1},
      {"more than twenty numbers", "21 99\n   1  010203\n", {{1, 1, K::numbersPerDrawOutOfRange}}, 1},
      {"no numbers per draw", " 0 36\n   1  010203\n", {{1, 1, K::numbersPerDrawOutOfRange}}, 1},
      {"letter in the pool", " 3 3x\n   1  010203\n", {{1, 5, K::poolNotNumber}}, 1},
      {"pool smaller than a draw", " 6  5\n   1  010203040506\n", {{1, 3, K::poolOutOfRange}}, 1},
      {"pool beyond two digits", " 3100\n   1  010203\n", {{1, 3, K::poolOutOfRange}}, 1},
      {"header alone", " 3 36\r\n", {{2, 1, K::noDraws}}, 0},
      {"blank line after the header", " 3 36\n\n   1  010203\n", {{2, 1, K::blankFirstDraw}}, 0},
      {"lines ending in cr alone", " 3 36\r   1  010203\r", {{1, 6, K::strayReturn}, {2, 1, K::noDraws}}, 0},

      // Draw lines.
      {"blanks between the numbers", " 3 36\n   1  01 02 03\n",
       {{2, 9, K::blankInNumber}, {2, 12, K::blankInNumber}}, 1},
      {"left-aligned draw number", " 3 36\n1  010203\n", {{2, 5, K::digitAfterDrawNumber}, {2, 10, K::lineTooShort}},
       1},
      {"tab in a number", " 3 36\n   1  01\t203\n", {{2, 9, K::tabInNumber}}, 1},
      {"forgotten leading zero", " 3 36\n   1  11219 2023-12-23\n", {{2, 12, K::blankInNumber}}, 1},
      {"sign in a number", " 3 36\n   1  +10203\n", {{2, 7, K::signInNumber}}, 1},
      {"comma in a number", " 3 36\n   1  01,203\n", {{2, 9, K::commaInNumber}}, 1},
      {"nul in a number", " 3 36\n   1  01\0" "203\n"s, {{2, 9, K::nulInNumber}}, 1},
      {"radix mark in a number", " 3 36\n   1  01#203\n", {{2, 9, K::otherInNumber}}, 1},
      {"letter in a number", " 3 36\n   1  01a203\n", {{2, 9, K::foreignInNumber}}, 1},
      {"point in a number", " 3 36\n   1  010.03\n", {{2, 10, K::foreignInNumber}}, 1},
      {"ctrl z inside the file", " 3 36\n   1  01\x1a" "203\n   2  112436\n", {{2, 9, K::foreignInNumber}}, 2},
      {"byte beyond ascii", " 3 36\n   1  01\xC3\xA9" "03\n", {{2, 9, K::foreignInNumber}}, 1},
      {"letter after a blank in one number", " 3 36\n   1   a0203\n", {{2, 8, K::foreignInNumber}}, 1},
      {"line too short", " 3 36\n   1  0102\n", {{2, 11, K::lineTooShort}}, 1},
      {"line of a draw number alone", " 3 36\n   1\n", {{2, 5, K::lineTooShort}}, 1},
      {"number outside the pool", " 3 45\n   1  010247\n", {{2, 11, K::numberOutsidePool}}, 1},
      {"number zero", " 3 45\n   1  000203\n", {{2, 7, K::numberOutsidePool}}, 1},
      {"number repeated", " 3 45\n   1  010201\n", {{2, 11, K::repeatedNumber}}, 1},
      {"letter in the draw number", " 3 36\n  x1  010203\n", {{2, 3, K::drawNumberNotNumber}}, 1},
      {"cr inside a line", " 3 36\n   1  01\r0203\n", {{2, 9, K::strayReturn}, {2, 9, K::lineTooShort}}, 1},
      {"cr, one byte, then lf", " 3 36\n   1  010203\r7\n", {{2, 13, K::strayReturn}}, 1},
      {"a letter in the header after a byte order mark", "\xEF\xBB\xBF x 36\n   1  010203\n",
       {{1, 1, K::byteOrderMark}, {1, 2, K::numbersPerDrawNotNumber}}, 1},
      {"several lines, each problem where it stands", " 3 36\r\n   3  010203\r\n   2  01 203\r\n   1  013703\r\n",
       {{3, 9, K::blankInNumber}, {4, 9, K::numberOutsidePool}}, 3},
  };
  return cases;
}

}  // namespace draws::testing
