#include "draws/draws_writer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "draws/publish.h"
#include "platform/tool_files.h"

namespace draws {

namespace {

constexpr size_t kFlushSize = 1 << 20;
constexpr uint64_t kDrawNumberModulus = 10000;  // four columns

// Writes value right-aligned in width columns at out; returns the end.
char* putRightAligned(char* out, uint64_t value, int width, char fill) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int pad = count; pad < width; ++pad) *out++ = fill;
  while (count > 0) *out++ = digits[--count];
  return out;
}

}  // namespace

void appendHeaderLine(std::string& text, int32_t numbersPerDraw, int32_t poolSize) {
  char line[32];
  char* end = putRightAligned(line, static_cast<uint64_t>(numbersPerDraw), 2, ' ');
  end = putRightAligned(end, static_cast<uint64_t>(poolSize), 3, ' ');
  *end++ = '\r';
  *end++ = '\n';
  text.append(line, end);
}

namespace {

// Twenty numbers at most; a longer list is cut to what a draw line holds.
constexpr int32_t kMostNumbers = 20;
constexpr size_t kLongestDrawLine = 4 + 2 + 2 * kMostNumbers + 2;

// "00" to "99", one after the other.
constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes a draw line at out; returns its end.
char* putDrawLine(char* out, uint64_t drawNumber, const uint8_t* numbers, int32_t numbersPerDraw) {
  // Four columns: the last four digits of a longer number, zeros kept.
  const bool cut = drawNumber >= kDrawNumberModulus;
  const auto shown = static_cast<uint32_t>(drawNumber % kDrawNumberModulus);
  const uint32_t digits[4] = {shown / 1000, shown / 100 % 10, shown / 10 % 10, shown % 10};
  bool leading = !cut;
  for (int at = 0; at < 3; ++at) {
    leading = leading && digits[at] == 0;
    out[at] = leading ? ' ' : static_cast<char>('0' + digits[at]);
  }
  out[3] = static_cast<char>('0' + digits[3]);
  out[4] = ' ';
  out[5] = ' ';
  char* end = out + 6;
  for (int32_t k = 0; k < numbersPerDraw && k < kMostNumbers; ++k) {
    std::memcpy(end, kTwoDigits + 2 * (numbers[k] % 100), 2);
    end += 2;
  }
  *end++ = '\r';
  *end++ = '\n';
  return end;
}

// Two blanks and YYYY-MM-DD, then the line end: a date after the numbers,
// which lottery-digits does not read.
constexpr size_t kDateColumns = 2 + 10;
char* putDate(char* out, int32_t date) {
  *out++ = ' ';
  *out++ = ' ';
  out = putRightAligned(out, static_cast<uint64_t>(date / 10000), 4, '0');
  *out++ = '-';
  out = putRightAligned(out, static_cast<uint64_t>(date / 100 % 100), 2, '0');
  *out++ = '-';
  out = putRightAligned(out, static_cast<uint64_t>(date % 100), 2, '0');
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

}  // namespace

void appendDrawLine(std::string& text, uint64_t drawNumber, const uint8_t* numbers, int32_t numbersPerDraw) {
  char line[kLongestDrawLine];
  text.append(line, putDrawLine(line, drawNumber, numbers, numbersPerDraw));
}

WriteResult writeDrawsFile(const std::string& path, const DrawsToWrite& draws, bool replace) {
  return publishFile(path, replace, [&draws](const platform::NewFile& file) {
    // The lines are put straight into one large buffer, written whenever it is full.
    std::vector<char> buffer(kFlushSize + kLongestDrawLine + kDateColumns);
    std::string header;
    appendHeaderLine(header, draws.numbersPerDraw, draws.poolSize);
    char* const start = buffer.data();
    char* end = std::copy(header.begin(), header.end(), start);
    int error = 0;
    const auto perDraw = static_cast<size_t>(draws.numbersPerDraw);
    const uint64_t* const drawNumbers = draws.drawNumbers->data();
    const uint8_t* const numbers = draws.numbers->data();
    for (const uint32_t draw : *draws.order) {
      end = putDrawLine(end, drawNumbers[draw], numbers + draw * perDraw, draws.numbersPerDraw);
      if (draws.dates != nullptr && (*draws.dates)[draw] != 0) end = putDate(end - 2, (*draws.dates)[draw]);
      if (static_cast<size_t>(end - start) >= kFlushSize) {
        if (error == 0) error = platform::writeNewFile(file, start, static_cast<size_t>(end - start));
        end = start;
      }
    }
    if (error == 0) error = platform::writeNewFile(file, start, static_cast<size_t>(end - start));
    return error;
  });
}

}  // namespace draws
