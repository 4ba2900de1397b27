#include "draws/check.h"

#include "draws/draws_lines.h"
#include "draws/layout_walk.h"
#include "layouts/layouts.h"
#include "recio/input_editing.h"

namespace draws {

namespace {

constexpr int32_t kLargestTwoDigitNumber = 99;

bool isDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }
bool isBlank(uint8_t byte) { return byte == ' ' || byte == '\t'; }

// The bytes a field may gather from pos on: up to the LF put after the data, or
// to the end of what is kept of a long line (beyond every field).
int32_t availableAt(const DrawsLine& line, int32_t pos) {
  const int64_t end = line.dataLength < line.kept ? line.dataLength + 1 : line.kept;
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
    if (isBlank(byte)) continue;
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
  recio::IntegerConversion value;
};

FieldRead readField(const DrawsLine& line, int32_t pos, int32_t width) {
  recio::FieldText text;
  const int32_t taken = recio::gatherIntegerField(line.bytes + pos, availableAt(line, pos), width, text);
  return {pos, taken, recio::convertInteger(text.bytes, text.length)};
}

// What a digit column holding something other than a digit does to the number.
ProblemKind kindOfDigitColumn(uint8_t byte, const recio::IntegerConversion& value) {
  if (value.error != 0) return ProblemKind::foreignInNumber;
  switch (byte) {
    case ' ': return ProblemKind::blankInNumber;
    case '\t': return ProblemKind::tabInNumber;
    case '+':
    case '-': return ProblemKind::signInNumber;
    case ',': return ProblemKind::commaInNumber;
    case 0x00: return ProblemKind::nulInNumber;
    default: return ProblemKind::otherInNumber;
  }
}

// The fields of a draw line in the order they serve targets: the draw number,
// then one digit column after another.
constexpr int32_t kMostDrawFields = 64;
struct DrawPlan {
  int32_t fields;
  NextField field[kMostDrawFields];
};

struct Checker {
  ProblemHandler handler;
  void* context;
  CheckSummary summary;
  int32_t maxNumbersPerDraw;
  DrawPlan plan;
  bool drawsReadable;  // the header gives where the numbers stand
  bool poolKnown;
  bool drawsEnded;
  int64_t lines;

  void report(Problem problem) {
    ++summary.problems;
    handler(context, problem);
  }
  void report(ProblemKind kind, int64_t line, int64_t column) { report(Problem{kind, line, column, 0, 0, 0, 0}); }

  void checkStrayReturn(const DrawsLine& line) {
    if (line.strayReturn) report(ProblemKind::strayReturn, line.number, line.dataLength + 1);
  }

  void checkHeader(const DrawsLine& line) {
    // An editor shows no column for a byte order mark, so the columns after it
    // are counted as the user sees them.
    int32_t pos = 0;
    if (line.kept >= 3 && line.bytes[0] == 0xEF && line.bytes[1] == 0xBB && line.bytes[2] == 0xBF) {
      report(ProblemKind::byteOrderMark, 1, 1);
      pos = 3;
    }
    const int32_t shown = pos;
    LayoutWalk walk = startWalk(layouts::HeaderInLayout);
    const NextField countField = nextField(walk);
    const FieldRead count = readField(line, pos, countField.width);
    pos += count.taken;
    const NextField poolField = nextField(walk);
    for (int32_t skipped = 0; skipped < poolField.skip && inData(line, pos); ++skipped) ++pos;
    const FieldRead pool = readField(line, pos, poolField.width);

    if (count.value.error != 0) {
      const int32_t at = faultyColumn(line, count.start, count.taken);
      report(Problem{ProblemKind::numbersPerDrawNotNumber, 1, at - shown + 1, line.bytes[at], 0, 0, 0});
    } else if (count.value.value < 1 || count.value.value > maxNumbersPerDraw) {
      report(Problem{ProblemKind::numbersPerDrawOutOfRange, 1, count.start - shown + 1, 0, count.value.value, 0,
                     maxNumbersPerDraw});
    } else {
      drawsReadable = true;
      summary.numbersPerDraw = count.value.value;
    }
    const int32_t fewest = drawsReadable ? summary.numbersPerDraw : 1;
    if (pool.value.error != 0) {
      const int32_t at = faultyColumn(line, pool.start, pool.taken);
      report(Problem{ProblemKind::poolNotNumber, 1, at - shown + 1, line.bytes[at], 0, 0, 0});
    } else if (pool.value.value < fewest || pool.value.value > kLargestTwoDigitNumber) {
      report(Problem{ProblemKind::poolOutOfRange, 1, pool.start - shown + 1, 0, pool.value.value, 0, fewest});
    } else {
      poolKnown = true;
      summary.poolSize = pool.value.value;
    }
    checkStrayReturn(line);
  }

  void checkDrawLine(const DrawsLine& line) {
    ++summary.draws;
    summary.lastDrawLine = line.number;
    checkStrayReturn(line);
    const FieldRead drawNumber = readField(line, 0, plan.field[0].width);
    if (drawNumber.value.error != 0) {
      const int32_t at = faultyColumn(line, drawNumber.start, drawNumber.taken);
      report(Problem{ProblemKind::drawNumberNotNumber, line.number, at + 1, line.bytes[at], 0, 0, 0});
    }
    if (summary.draws == 1) summary.firstDrawNumber = drawNumber.value.value;
    if (summary.draws == 2) summary.secondDrawNumber = drawNumber.value.value;
    summary.lastDrawNumber = drawNumber.value.value;
    if (!drawsReadable) return;

    int32_t pos = drawNumber.taken;
    bool digitPassedOver = false;
    uint64_t seen[2] = {0, 0};
    int32_t seenAt[kLargestTwoDigitNumber + 1];
    int32_t target = 1;
    for (int32_t index = 1; index <= summary.numbersPerDraw; ++index) {
      int32_t columns[2];
      int32_t values[2];
      int32_t errors[2];
      for (int32_t half = 0; half < 2; ++half) {
        const NextField field = plan.field[target++];
        // The skipped columns are not read, but a digit there means the line is
        // out of step with the columns the numbers are read from.
        for (int32_t skipped = 0; skipped < field.skip && inData(line, pos); ++skipped, ++pos) {
          if (!digitPassedOver && isDigit(line.bytes[pos])) {
            digitPassedOver = true;
            report(Problem{ProblemKind::digitAfterDrawNumber, line.number, pos + 1, line.bytes[pos], 0, 0, 0});
          }
        }
        if (!inData(line, pos)) {
          report(Problem{ProblemKind::lineTooShort, line.number, pos + 1, 0, 0, index, summary.numbersPerDraw});
          return;
        }
        columns[half] = pos;
        const uint8_t byte = line.bytes[pos];
        // A one-column field holding a digit reads as that digit, as gathering
        // and converting it would give; the record reader takes the same short cut.
        if (field.width == 1 && isDigit(byte)) {
          values[half] = byte - '0';
          errors[half] = 0;
          ++pos;
          continue;
        }
        const FieldRead read = readField(line, pos, field.width);
        values[half] = read.value.value;
        errors[half] = read.value.error;
        pos += read.taken;
      }
      const bool bothDigits = isDigit(line.bytes[columns[0]]) && isDigit(line.bytes[columns[1]]);
      if (!bothDigits) {
        // The worst of the two columns: one that stops lottery-digits, else the first read wrongly.
        int32_t faulty = isDigit(line.bytes[columns[0]]) || (errors[0] == 0 && errors[1] != 0) ? 1 : 0;
        const uint8_t byte = line.bytes[columns[faulty]];
        report(Problem{kindOfDigitColumn(byte, recio::IntegerConversion{values[faulty], errors[faulty]}), line.number,
                       columns[faulty] + 1, byte, 0, index, columns[0] + 1});
        continue;
      }
      const int32_t value = values[0] * 10 + values[1];
      if (value < 1 || (poolKnown && value > summary.poolSize)) {
        report(Problem{ProblemKind::numberOutsidePool, line.number, columns[0] + 1, 0, value, index,
                       poolKnown ? summary.poolSize : 0});
        continue;
      }
      uint64_t& word = seen[value / 64];
      const uint64_t bit = uint64_t{1} << (value % 64);
      if ((word & bit) != 0) {
        report(Problem{ProblemKind::repeatedNumber, line.number, columns[0] + 1, 0, value, index, seenAt[value]});
        continue;
      }
      word |= bit;
      seenAt[value] = index;
    }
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
      if (summary.draws == 0) report(ProblemKind::blankFirstDraw, line.number, 1);
      return true;
    }
    checkDrawLine(line);
    return true;
  }
};

bool takeLine(void* context, const DrawsLine& line) { return static_cast<Checker*>(context)->take(line); }

}  // namespace

bool stopsLotteryDigits(ProblemKind kind) {
  switch (kind) {
    case ProblemKind::emptyFile:
    case ProblemKind::byteOrderMark:
    case ProblemKind::numbersPerDrawNotNumber:
    case ProblemKind::numbersPerDrawOutOfRange:
    case ProblemKind::poolNotNumber:
    case ProblemKind::noDraws:
    case ProblemKind::drawNumberNotNumber:
    case ProblemKind::foreignInNumber:
      return true;
    default:
      return false;
  }
}

CheckSummary checkDraws(std::FILE* file, ProblemHandler handler, void* context) {
  Checker checker{};
  checker.handler = handler;
  checker.context = context;
  // The draw line's layout has one field for the draw number and two digit
  // columns per number.
  LayoutWalk walk = startWalk(layouts::DrawInLayout);
  for (NextField field = nextField(walk); field.width > 0 && checker.plan.fields < kMostDrawFields;
       field = nextField(walk)) {
    checker.plan.field[checker.plan.fields++] = field;
  }
  checker.maxNumbersPerDraw = (checker.plan.fields - 1) / 2;
  const ReadOutcome outcome = readDrawsLines(file, takeLine, &checker);
  checker.summary.readFailed = outcome.readFailed;
  checker.summary.readError = outcome.error;
  if (outcome.readFailed) return checker.summary;
  if (checker.lines == 0) {
    checker.report(ProblemKind::emptyFile, 1, 1);
  } else if (checker.summary.draws == 0 && checker.summary.blankLine == 0) {
    checker.report(ProblemKind::noDraws, checker.lines + 1, 1);
  }
  return checker.summary;
}

}  // namespace draws
