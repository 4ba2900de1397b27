/*
 * Lays out the header and draw lines of the draws file as bytes, finds the date that may follow a
 * line's numbers, and writes a whole file. The put functions take the place to write at and return
 * the end, so one call's result feeds the next; they check no room, which the caller must provide.
 * writeDrawsFile puts the header, then the draws in their given order, into one buffer that it
 * hands on in large pieces.
 */
#include "draws/draws_format.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "draws/publish.h"
#include "draws/two_digits.h"
#include "platform/tool_files.h"

namespace draws {

namespace {

constexpr size_t kFlushSize = 1 << 20;

// Writes value right-aligned in width columns at out; returns the end.
char* putRightAligned(char* out, uint64_t value, int width, char fill) {
  char digits[24];
  int count = 0;
  // Runs at least once, so 0 still gives a digit. A value wider than width is written in full and
  // shifts what follows.
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int pad = count; pad < width; ++pad) *out++ = fill;
  while (count > 0) *out++ = digits[--count];
  return out;
}

char* putLineEnd(char* out) {
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

static_assert(layouts::kDigitsPerNumber == 2, "the numbers are written from a table of two digits");
static_assert(kDrawNumberWrap == 10000, "the draw number is written as two pairs of digits");

constexpr int32_t kDrawNumberWidth = layouts::kDrawNumberWidth;

bool isBlank(uint8_t byte) { return byte == ' ' || byte == '\t'; }

}  // namespace

int drawNumberStep(int32_t from, int32_t to) {
  if (from == to) return 0;
  const auto wrap = static_cast<int32_t>(kDrawNumberWrap);
  // % keeps the sign of its left side, hence the second round: 9998 to 2 gives -9996, then 4, a
  // step up. Exactly half the wrap counts as down.
  const int32_t up = ((to - from) % wrap + wrap) % wrap;
  return up < wrap / 2 ? 1 : -1;
}

char* putHeaderLine(char* out, int32_t numbersPerDraw, int32_t poolSize) {
  out = putRightAligned(out, static_cast<uint64_t>(numbersPerDraw), layouts::kNumbersPerDrawWidth, ' ');
  out = putRightAligned(out, static_cast<uint64_t>(poolSize), layouts::kPoolSizeWidth, ' ');
  return putLineEnd(out);
}

char* putDrawLine(char* out, uint64_t drawNumber, const uint8_t* numbers, int32_t numbersPerDraw, int32_t date) {
  // The last digits of a longer number, zeros kept; a shorter one right-aligned.
  const uint64_t shown = drawNumber % kDrawNumberWrap;
  std::memcpy(out, kTwoDigits + 2 * (shown / 100), 2);
  std::memcpy(out + 2, kTwoDigits + 2 * (shown % 100), 2);
  if (drawNumber < kDrawNumberWrap) {
    // 156 is first put as 0156, then loses its leading zero. The last column is left alone, so
    // draw 0 still shows a 0.
    for (int32_t at = 0; at < kDrawNumberWidth - 1 && out[at] == '0'; ++at) out[at] = ' ';
  }
  char* end = std::fill_n(out + kDrawNumberWidth, layouts::kColumnsAfterDrawNumber, ' ');
  for (int32_t k = 0; k < numbersPerDraw && k < kMostNumbersPerDraw; ++k) {
    std::memcpy(end, kTwoDigits + 2 * (numbers[k] % 100), 2);
    end += 2;
  }
  if (date != 0) {
    *end++ = ' ';
    *end++ = ' ';
    // Its NUL lies where the line end goes.
    formatDate(date, end);
    end += kDateLength;
  }
  return putLineEnd(end);
}

DateOnLine dateAfterNumbers(const uint8_t* line, int64_t from, int64_t end) {
  int64_t pos = from;
  while (pos < end && isBlank(line[pos])) ++pos;
  if (pos == from || pos + kDateLength > end) return {0, nullptr};
  const uint8_t* const text = line + pos;
  const int32_t value = isoDigits(text);
  // The length test comes first, so the byte after the date is read only when it lies before end.
  if (value == 0 || (pos + kDateLength < end && !isBlank(text[kDateLength]))) return {0, nullptr};
  return {value, text};
}

WriteResult writeDrawsFile(const std::string& path, const DrawsToWrite& draws, bool replace) {
  return publishFile(path, replace, [&draws](const platform::NewFile& file) {
    // The lines are put straight into one large buffer, written whenever it is full.
    std::vector<char> buffer(kFlushSize + kLongestDrawLine);
    char* const start = buffer.data();
    char* end = putHeaderLine(start, draws.numbersPerDraw, draws.poolSize);
    int error = 0;
    const auto perDraw = static_cast<size_t>(draws.numbersPerDraw);
    const uint64_t* const drawNumbers = draws.drawNumbers->data();
    const uint8_t* const numbers = draws.numbers->data();
    for (const uint32_t draw : *draws.order) {
      const int32_t date = draws.dates != nullptr ? (*draws.dates)[draw] : 0;
      end = putDrawLine(end, drawNumbers[draw], numbers + draw * perDraw, draws.numbersPerDraw, date);
      if (static_cast<size_t>(end - start) >= kFlushSize) {
        // After a failed write nothing more is written, but end still goes back to start, so the
        // remaining lines cannot overrun the buffer. The first error is the one returned.
        if (error == 0) error = platform::writeNewFile(file, start, static_cast<size_t>(end - start));
        end = start;
      }
    }
    if (error == 0) error = platform::writeNewFile(file, start, static_cast<size_t>(end - start));
    return error;
  });
}

}  // namespace draws
