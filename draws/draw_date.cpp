/*
 * Steps over the blanks after a draw's numbers and matches what follows by form alone, so
 * 2023-99-99 passes as well.
 */
#include "draws/draw_date.h"

#include "draws/draws_lines.h"

namespace draws {

namespace {

bool isDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

}  // namespace

const uint8_t* dateAfterNumbers(const DrawRead& draw) {
  const DrawsLine& line = *draw.line;
  const int32_t from = draw.afterNumbers;
  // A long line's dataLength can exceed the bytes kept, and only those can be read.
  const int64_t end = line.dataLength < line.kept ? line.dataLength : line.kept;
  int64_t pos = from;
  while (pos < end && (line.bytes[pos] == ' ' || line.bytes[pos] == '\t')) ++pos;
  if (pos == from || pos + kDateLength > end) return nullptr;
  const uint8_t* date = line.bytes + pos;
  for (int32_t i = 0; i < kDateLength; ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? date[i] != '-' : !isDigit(date[i])) return nullptr;
  }
  // A date that stops right at end passes without date[10] being read.
  if (pos + kDateLength < end && date[kDateLength] != ' ' && date[kDateLength] != '\t') return nullptr;
  return date;
}

}  // namespace draws
