#include "draws/draws_check.h"


#include "draws/draws_format.h"
#include "draws/draws_lines.h"
#include "layouts/layouts.h"
#include "layouts/limits.h"
#include "recio/input_editing.h"

namespace draws {

namespace {

bool isDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

bool allDigits(const uint8_t* bytes, int32_t count) {
  for (int32_t at = 0; at < count; ++at) {
    if (!isDigit(bytes[at])) return false;
  }
  return true;
}

// The bytes a field may gather from pos on: up to the CR or LF that stands
// after the data (also after data that fills every byte kept), or to the end
// of what is kept of a long line (beyond every field).
int32_t availableAt(const DrawsLine& line, int32_t pos) {
  const int64_t end = line.dataLength <= line.kept ? line.dataLength + 1 : line.kept;
  return end > pos ? static_cast<int32_t>(end - pos) : 0;
}

bool inData(const DrawsLine& line, int32_t pos) { return pos < line.dataLength && pos < line.kept; }

// The column of the byte that keeps a field from converting: the first that is
// neither a blank, a digit nor a leading sign; the field's first column when the
// fault lies in the form of the whole (a radix form).
int32_t faultyColumn(const DrawsLine& line, int32_t start, int32_t taken) {
  bool valueStarted = false;
  for (int32_t pos = start; pos < start + taken; ++pos) {
    const uint8_t byte = line.bytes[pos];
    if (recio::isBlank(byte)) continue;
    if (isDigit(byte) || (!valueStarted && (byte == '+' || byte == '-'))) {
      valueStarted = true;
      continue;
    }
    return pos;
  }
  return start;
}

// One field of a line read as the record reader reads it.
struct FieldRead {
  int32_t start;
  int32_t taken;
  int32_t value;
  int32_t error;  // the run-time error that stops lottery-digits there; 0: none
};

// A field gathered and converted by the record reader's own rules. The bytes
// at hand always hold the field's end: the LF put after the data, or more
// kept bytes than any field of the draws layouts reaches.
FieldRead readField(const DrawsLine& line, int32_t pos, int32_t width) {
  FieldRead read{pos, 0, 0, 0};
  const recio::FieldsConverted converted =
      recio::convertFields(line.bytes + pos, availableAt(line, pos), width, 1, &read.value);
  read.taken = converted.taken + converted.errorTaken;
  read.error = converted.error;
  return read;
}

// What a digit column holding something other than a digit does to the number.
DrawsProblemKind kindOfDigitColumn(uint8_t byte, const FieldRead& field) {
  if (field.error != 0) return DrawsProblemKind::foreignInNumber;
  switch (byte) {
    case ' ': return DrawsProblemKind::blankInNumber;
    case '\t': return DrawsProblemKind::tabInNumber;
    case '+':
    case '-': return DrawsProblemKind::signInNumber;
    case ',': return DrawsProblemKind::commaInNumber;
    case 0x00: return DrawsProblemKind::nulInNumber;
    default: return DrawsProblemKind::otherInNumber;
  }
}

// Where the fields of a draw line lie: the draw number, then two digit columns
// per number. A digit column is one column wide and takes its one column
// wherever the line's data reaches it, so the columns stand at fixed places
// after the draw number, whatever it holds; they are laid out once.
constexpr int32_t kMostNumbers = kMostNumbersPerDraw;
struct NumberColumns {
  int32_t high;       // the tens' column, counted from the end of the draw number
  int32_t low;        // the units' column
  int32_t highSkip;   // columns passed over before each
  int32_t lowSkip;
  bool skips;         // either passes over columns
};
struct DrawPlan {
  int32_t drawNumberWidth;
  int32_t numbers;    // as many as the layout has two digit columns for
  // The first numbers whose columns follow one another with nothing skipped
  // after the first one's: their columns can be looked over as one run.
  int32_t adjoining;
  NumberColumns number[kMostNumbers];
};

// The next integer field of a draws layout for a target, with the columns
// that skips ask for before it, as the record reader's walk meets them; width
// 0 where the reader would go on to the next line (the end of the layout) or
// meets an item no draws layout holds.
struct NextField {
  int32_t skip;
  int32_t width;
};

NextField nextField(recio::LayoutCursor& cursor) {
  const recio::FieldAhead next = recio::stepOverSkips(cursor);
  if (next.item->kind == recio::kIntegerKind) return {next.skip, next.item->width};
  return {0, 0};
}

DrawPlan planDrawLine() {
  DrawPlan plan{};
  recio::LayoutCursor walk = recio::startCursor(layouts::DrawInLayout);
  plan.drawNumberWidth = nextField(walk).width;
  int32_t offset = 0;
  while (plan.numbers < kMostNumbers) {
    const NextField high = nextField(walk);
    if (high.width != 1) break;
    const int32_t highAt = offset + high.skip;
    const NextField low = nextField(walk);
    if (low.width != 1) break;
    const int32_t lowAt = highAt + 1 + low.skip;
    plan.number[plan.numbers++] = {highAt, lowAt, high.skip, low.skip, high.skip + low.skip > 0};
    offset = lowAt + 1;
  }
  const NumberColumns* const first = plan.number;
  while (plan.adjoining < plan.numbers) {
    const NumberColumns& place = plan.number[plan.adjoining];
    if (place.low != first->high + 2 * plan.adjoining + 1 || place.lowSkip != 0) break;
    if (plan.adjoining > 0 && place.highSkip != 0) break;
    ++plan.adjoining;
  }
  return plan;
}

struct Checker {
  DrawsProblemHandler handler;
  DrawHandler onDraw;
  void* context;
  CheckSummary summary;
  int32_t maxNumbersPerDraw;
  DrawPlan plan;
  bool drawsReadable;  // the header gives where the numbers stand
  bool poolKnown;
  bool drawsEnded;
  int64_t lines;
  // Where each number was last seen: the line, and which number of it.
  int64_t seenOnLine[kLargestPool + 1];
  int32_t seenAt[kLargestPool + 1];
  // The numbers of the draw line under way and where they start, for onDraw.
  int32_t drawn[kMostNumbers];
  int32_t numbersStart;
  int32_t lineDrawNumber;  // the draw line's own number, for onDraw

  void report(DrawsProblem problem) {
    ++summary.problems;
    handler(context, problem);
  }
  void report(DrawsProblemKind kind, int64_t line, int64_t column) {
    report(DrawsProblem{kind, line, column, 0, 0, 0, 0});
  }

  void checkStrayReturn(const DrawsLine& line) {
    if (line.strayReturn) report(DrawsProblemKind::strayReturn, line.number, line.dataLength + 1);
  }

  void checkHeader(const DrawsLine& line) {
    // An editor shows no column for a byte order mark, so the columns after it
    // are counted as the user sees them.
    int32_t pos = 0;
    if (line.kept >= 3 && line.bytes[0] == 0xEF && line.bytes[1] == 0xBB && line.bytes[2] == 0xBF) {
      report(DrawsProblemKind::byteOrderMark, 1, 1);
      pos = 3;
    }
    const int32_t shown = pos;
    recio::LayoutCursor walk = recio::startCursor(layouts::HeaderInLayout);
    const NextField countField = nextField(walk);
    const FieldRead count = readField(line, pos, countField.width);
    pos += count.taken;
    const NextField poolField = nextField(walk);
    for (int32_t skipped = 0; skipped < poolField.skip && inData(line, pos); ++skipped) ++pos;
    const FieldRead pool = readField(line, pos, poolField.width);

    if (count.error != 0) {
      const int32_t at = faultyColumn(line, count.start, count.taken);
      report(DrawsProblem{DrawsProblemKind::numbersPerDrawNotNumber, 1, at - shown + 1, line.bytes[at], 0, 0, 0});
    } else if (count.value < 1 || count.value > maxNumbersPerDraw) {
      report(DrawsProblem{DrawsProblemKind::numbersPerDrawOutOfRange, 1, count.start - shown + 1, 0, count.value, 0,
                          maxNumbersPerDraw});
    } else {
      drawsReadable = true;
      summary.numbersPerDraw = count.value;
    }
    const int32_t fewest = drawsReadable ? summary.numbersPerDraw : 1;
    if (pool.error != 0) {
      const int32_t at = faultyColumn(line, pool.start, pool.taken);
      report(DrawsProblem{DrawsProblemKind::poolNotNumber, 1, at - shown + 1, line.bytes[at], 0, 0, 0});
    } else if (pool.value < fewest || pool.value > kLargestPool) {
      report(DrawsProblem{DrawsProblemKind::poolOutOfRange, 1, pool.start - shown + 1, 0, pool.value, 0, fewest});
    } else {
      poolKnown = true;
      summary.poolSize = pool.value;
    }
    checkStrayReturn(line);
  }

  // The offset of the first byte after the numbers of a line whose draw
  // number took `base` bytes.
  int32_t afterNumbers(int32_t base) const { return base + plan.number[summary.numbersPerDraw - 1].low + 1; }

  // The date after the numbers, read as stats reads it (draws_format.h).
  int32_t dateOnLine(const DrawsLine& line, int32_t base) const {
    if (!drawsReadable) return 0;
    const int64_t end = line.dataLength < line.kept ? line.dataLength : line.kept;
    return dateAfterNumbers(line.bytes, afterNumbers(base), end).value;
  }

  void judgeOrder(const DrawsLine& line, const FieldRead& drawNumberRead) {
    const int32_t drawNumber = drawNumberRead.value;
    const int32_t date = dateOnLine(line, drawNumberRead.taken);
    if (summary.draws == 1) {
      summary.firstDrawNumber = drawNumber;
      summary.firstDate = date;
    }
    if (summary.draws == 2) {
      summary.secondDrawNumber = drawNumber;
      summary.secondDate = date;
    }
    if (summary.draws > 1 && summary.orderDisagreesLine == 0 && date != 0 && summary.lastDate != 0) {
      const int byDate = date == summary.lastDate ? 0 : (date > summary.lastDate ? 1 : -1);
      const int byNumber = drawNumberStep(summary.lastDrawNumber, drawNumber);
      if (byDate != 0 && byNumber != 0 && byDate != byNumber) summary.orderDisagreesLine = line.number;
    }
    summary.lastDrawNumber = drawNumber;
    summary.lastDate = date;
  }

  void checkDrawLine(const DrawsLine& line) {
    ++summary.draws;
    summary.lastDrawLine = line.number;
    checkStrayReturn(line);
    const FieldRead drawNumber = readField(line, 0, plan.drawNumberWidth);
    if (drawNumber.error != 0) {
      const int32_t at = faultyColumn(line, drawNumber.start, drawNumber.taken);
      report(DrawsProblem{DrawsProblemKind::drawNumberNotNumber, line.number, at + 1, line.bytes[at], 0, 0, 0});
    }
    judgeOrder(line, drawNumber);
    lineDrawNumber = drawNumber.error != 0 ? 0 : drawNumber.value;
    if (!drawsReadable) return;

    // Kept at hand: a report may write anywhere, so members would be read
    // afresh after every call the loop could make.
    const uint8_t* const bytes = line.bytes;
    const int32_t numbers = summary.numbersPerDraw;
    const int32_t largest = poolKnown ? summary.poolSize : kLargestPool;
    const int32_t base = drawNumber.taken;
    numbersStart = base;
    const int32_t dataEnd = line.dataLength < line.kept ? static_cast<int32_t>(line.dataLength) : line.kept;
    bool digitPassedOver = false;
    const NumberColumns* place = plan.number;
    // Where the columns of every number adjoin and hold digits alone, only
    // their values are left to check: a column that holds a digit reads as
    // that digit by the field rules, so the run is read without gathering.
    const int32_t runStart = base + place->high;
    if (numbers <= plan.adjoining && runStart + 2 * numbers <= dataEnd && allDigits(bytes + runStart, 2 * numbers)) {
      if (place->skips) checkSkipped(line, *place, runStart, runStart + 1, dataEnd);
      for (int32_t index = 1; index <= numbers; ++index) {
        const int32_t high = runStart + 2 * (index - 1);
        const auto value = static_cast<uint32_t>((bytes[high] - '0') * 10 + (bytes[high + 1] - '0'));
        checkValue(line, index, high, value, largest);
      }
      return;
    }
    for (int32_t index = 1; index <= numbers; ++index, ++place) {
      const int32_t high = base + place->high;
      const int32_t low = base + place->low;
      if (place->skips && !digitPassedOver) {
        digitPassedOver = checkSkipped(line, *place, high, low, dataEnd);
      }
      // The data ends before a column (or in the columns skipped before it).
      if (low >= dataEnd) [[unlikely]] {
        report(DrawsProblem{DrawsProblemKind::lineTooShort, line.number, dataEnd + 1, 0, 0, index, numbers});
        return;
      }
      if (!isDigit(bytes[high]) || !isDigit(bytes[low])) [[unlikely]] {
        reportDigitColumn(line, index, high, low);
        continue;
      }
      // Each column read as the record reader reads a one-column field.
      const FieldRead tens = readField(line, high, 1);
      const FieldRead units = readField(line, low, 1);
      checkValue(line, index, high, static_cast<uint32_t>(tens.value * 10 + units.value), largest);
    }
  }

  // A number read from its two digits: inside the pool, and not twice.
  void checkValue(const DrawsLine& line, int32_t index, int32_t high, uint32_t value, int32_t largest) {
    if (value - 1 >= static_cast<uint32_t>(largest)) [[unlikely]] {  // 0 too
      report(DrawsProblem{DrawsProblemKind::numberOutsidePool, line.number, high + 1, 0, static_cast<int32_t>(value),
                          index, poolKnown ? summary.poolSize : 0});
      return;
    }
    // Marked with the line's number, so that nothing is cleared line by line.
    if (seenOnLine[value] == line.number) [[unlikely]] {
      report(DrawsProblem{DrawsProblemKind::repeatedNumber, line.number, high + 1, 0, static_cast<int32_t>(value),
                          index, seenAt[value]});
      return;
    }
    seenOnLine[value] = line.number;
    seenAt[value] = index;
    drawn[index - 1] = static_cast<int32_t>(value);
  }

  // The skipped columns are not read, but a digit there means the line is out
  // of step with the columns the numbers are read from. Returns whether one is.
  bool checkSkipped(const DrawsLine& line, const NumberColumns& place, int32_t high, int32_t low, int32_t dataEnd) {
    return checkSkippedBefore(line, high, place.highSkip, dataEnd) || checkSkippedBefore(line, low, place.lowSkip, dataEnd);
  }
  bool checkSkippedBefore(const DrawsLine& line, int32_t column, int32_t skip, int32_t dataEnd) {
    const int32_t end = column < dataEnd ? column : dataEnd;
    for (int32_t pos = column - skip; pos < end; ++pos) {
      if (isDigit(line.bytes[pos])) {
        report(DrawsProblem{DrawsProblemKind::digitAfterDrawNumber, line.number, pos + 1, line.bytes[pos], 0, 0, 0});
        return true;
      }
    }
    return false;
  }

  // A number whose two columns are not both digits: the worst of the two, one
  // that stops lottery-digits, else the first read wrongly.
  void reportDigitColumn(const DrawsLine& line, int32_t index, int32_t high, int32_t low) {
    const int32_t at[2] = {high, low};
    FieldRead values[2];
    for (int32_t half = 0; half < 2; ++half) values[half] = readField(line, at[half], 1);
    const int32_t faulty = isDigit(line.bytes[high]) || (values[0].error == 0 && values[1].error != 0) ? 1 : 0;
    const uint8_t byte = line.bytes[at[faulty]];
    report(DrawsProblem{kindOfDigitColumn(byte, values[faulty]), line.number, at[faulty] + 1, byte, 0, index,
                        high + 1});
  }

  bool take(const DrawsLine& line) {
    ++lines;
    if (line.number == 1) {
      checkHeader(line);
      return true;
    }
    if (drawsEnded) {
      if (!line.blank) ++summary.linesAfterBlank;
      return true;
    }
    if (line.blank) {
      // The draws end at the first blank line: what follows (notes, say) is
      // never read as draws.
      drawsEnded = true;
      summary.blankLine = line.number;
      if (summary.draws == 0) report(DrawsProblemKind::blankFirstDraw, line.number, 1);
      return true;
    }
    checkDrawLine(line);
    if (onDraw != nullptr) {
      const int32_t count = drawsReadable ? summary.numbersPerDraw : 0;
      onDraw(context, DrawRead{&line, drawn, count, count > 0 ? afterNumbers(numbersStart) : numbersStart,
                               lineDrawNumber});
    }
    return true;
  }
};

bool takeLine(void* context, const DrawsLine& line) { return static_cast<Checker*>(context)->take(line); }

}  // namespace

DrawColumns drawColumns() {
  recio::LayoutCursor walk = recio::startCursor(layouts::DrawInLayout);
  const NextField drawNumber = nextField(walk);
  const NextField firstDigit = nextField(walk);
  return {drawNumber.width, drawNumber.width + firstDigit.skip + 1};
}

CheckSummary checkDraws(std::FILE* file, DrawsProblemHandler handler, void* context) {
  return checkDraws(file, handler, nullptr, context);
}

CheckSummary checkDraws(std::FILE* file, DrawsProblemHandler handler, DrawHandler onDraw, void* context) {
  Checker checker{};
  checker.handler = handler;
  checker.onDraw = onDraw;
  checker.context = context;
  // The draw line's layout has one field for the draw number and two digit
  // columns per number.
  checker.plan = planDrawLine();
  checker.maxNumbersPerDraw = checker.plan.numbers;
  const ReadOutcome outcome = readDrawsLines(file, takeLine, &checker);
  checker.summary.readFailed = outcome.readFailed;
  checker.summary.readError = outcome.error;
  if (outcome.readFailed) return checker.summary;
  if (checker.lines == 0) {
    checker.report(DrawsProblemKind::emptyFile, 1, 1);
  } else if (checker.summary.draws == 0 && checker.summary.blankLine == 0) {
    checker.report(DrawsProblemKind::noDraws, checker.lines + 1, 1);
  }
  return checker.summary;
}

}  // namespace draws
