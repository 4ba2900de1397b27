// The record writer: one output statement at a time, walking its layout,
// editing each value into its field and handing finished records to the unit.
#include <cstring>

#include "platform/platform.h"
#include "recio/record_layout.h"
#include "recio/editing.h"
#include "recio/run_error.h"
#include "recio/run_state.h"
#include "recio/statements.h"
#include "recio/unit.h"
#include "recio/writer.h"

namespace recio {

namespace {

WriteStatement& statement = runState.writing;

constexpr uint8_t kLineEnd[] = {kCarriageReturn, kLineFeed};
constexpr uint8_t kNewPage[] = {kCarriageReturn, kLineFeed, 0x0C, 0x08, kBlank, kCarriageReturn};
constexpr uint8_t kTwoLineEnds[] = {kCarriageReturn, kLineFeed, kCarriageReturn, kLineFeed};
constexpr uint8_t kAsterisk = '*';

// Console bytes go to standard output also while the shared console's handle
// points at standard input.
platform::Handle outputHandle(const Unit& unit) {
  if (unit.mode == UnitMode::lineControlled && unit.handle == platform::kStandardInput) {
    return platform::kStandardOutput;
  }
  return unit.handle;
}

void writeOrFail(Unit& unit, const uint8_t* bytes, int32_t count) {
  if (count <= 0) return;
  const platform::Failure failure = platform::writeBytes(outputHandle(unit), bytes, count);
  if (failure != platform::Failure::none) failWrite(unit, failure);
}

void writeLineMovement(Unit& unit, uint8_t control) {
  switch (control) {
    case '1':
      writeOrFail(unit, kNewPage, sizeof kNewPage);
      return;
    case '+':
      writeOrFail(unit, kLineEnd, 1);
      return;
    case '0':
      if (unit.lineOpen) {
        writeOrFail(unit, kTwoLineEnds, sizeof kTwoLineEnds);
      } else {
        writeOrFail(unit, kLineEnd, sizeof kLineEnd);
      }
      return;
    default:
      if (unit.lineOpen) writeOrFail(unit, kLineEnd, sizeof kLineEnd);
      return;
  }
}

void putByte(uint8_t byte) {
  Unit& unit = *statement.unit;
  if (unit.bufferFill >= unit.capacity) flushUnit(unit);
  unit.buffer[unit.bufferFill++] = byte;
  ++statement.recordLength;
}

// Puts count bytes made by fill(to, n), as many at a time as the buffer has room
// for: a record's texts and blanks are runs, and a run is copied, not walked.
template <typename Fill>
void putRun(int32_t count, Fill fill) {
  Unit& unit = *statement.unit;
  while (count > 0) {
    if (unit.bufferFill >= unit.capacity) flushUnit(unit);
    const int32_t room = unit.capacity - unit.bufferFill;
    const int32_t part = count < room ? count : room;
    fill(unit.buffer + unit.bufferFill, part);
    unit.bufferFill += part;
    statement.recordLength += part;
    count -= part;
  }
}

void putBlanks(int32_t count) {
  putRun(count, [](uint8_t* to, int32_t part) { std::memset(to, kBlank, static_cast<size_t>(part)); });
}

void putPendingBlanks() {
  const int32_t blanks = statement.pendingBlanks;
  statement.pendingBlanks = 0;
  putBlanks(blanks);
}

void putText(const uint8_t* text, int32_t length) {
  putPendingBlanks();
  putRun(length, [&text](uint8_t* to, int32_t part) {
    std::memcpy(to, text, static_cast<size_t>(part));
    text += part;
  });
}

void putAsterisks(int32_t width) {
  putPendingBlanks();
  putRun(width, [](uint8_t* to, int32_t part) { std::memset(to, kAsterisk, static_cast<size_t>(part)); });
}

void endRecord() {
  Unit& unit = *statement.unit;
  if (unit.mode == UnitMode::plainFile) {
    putText(kLineEnd, sizeof kLineEnd);
  } else {
    // An empty console record is a lone blank: its line control.
    if (statement.recordLength == 0) putBlanks(1);
    flushUnit(unit);
    unit.lineOpen = true;
    unit.controlDone = false;
  }
  statement.recordLength = 0;
}

[[noreturn]] void raiseNoField(Waiting waiting) {
  raiseRunError(waiting == Waiting::real ? kErrorRealWithoutField : kErrorIntegerWithoutField);
}

// Walks the layout to the field of the waiting value, carrying out the
// literals, skips and record breaks on the way, or, with none waiting, to the
// next field or the end. Returns the field for a waiting value.
const LayoutItem* nextField(Waiting waiting) {
  // A reversion that comes round to the end again without passing a field would
  // write empty records for ever; the value then has no field.
  bool revertedWithoutField = false;
  for (;;) {
    const LayoutItem& item = stepCursor(statement.cursor);
    switch (item.kind) {
      case kLiteralKind:
        putText(item.text, item.textLength);
        break;
      case kSkipKind:
        if (item.width > 0) statement.pendingBlanks += item.width;
        break;
      case kRecordBreakKind:
        statement.pendingBlanks = 0;
        endRecord();
        break;
      case kIntegerKind:
      case kFixedPointKind:
        if (waiting == Waiting::none) {
          statement.pendingBlanks = 0;
          return nullptr;
        }
        return &item;
      case kEndKind:
        statement.pendingBlanks = 0;
        if (waiting == Waiting::none) return nullptr;
        if (item.reversionPoint == nullptr || revertedWithoutField) raiseNoField(waiting);
        endRecord();
        revertedWithoutField = true;
        revertCursor(statement.cursor);
        break;
      default:
        // No other kind occurs in a layout of this program.
        break;
    }
  }
}

// The text right-aligned in the field's columns, or asterisks when it is wider.
template <typename PutText>
void putInField(int32_t textLength, int32_t width, PutText putTextBytes) {
  if (textLength > width) {
    putAsterisks(width);
    return;
  }
  statement.pendingBlanks += width - textLength;
  putPendingBlanks();
  putTextBytes();
}

void writeInteger(int32_t value) {
  const LayoutItem& field = *nextField(Waiting::integer);
  if (field.kind != kIntegerKind) raiseRunError(kErrorIntegerWithoutField);
  const IntegerText edited = editInteger(value);
  putInField(edited.length, field.width, [&edited] {
    putText(reinterpret_cast<const uint8_t*>(edited.text), edited.length);
  });
}

void writeReal(float value) {
  const LayoutItem& field = *nextField(Waiting::real);
  if (field.kind != kFixedPointKind) raiseRunError(kErrorRealWithoutField);
  const FixedPointText edited = editFixedPoint(value, field.decimals);
  if (!edited.finite) {
    // A value with no decimal form cannot be shown in any width.
    putAsterisks(field.width);
    return;
  }
  putInField(edited.length, field.width, [&edited] {
    for (int32_t at = 0; at < edited.length; ++at) putByte(static_cast<uint8_t>(fixedPointCharAt(edited, at)));
  });
}

}  // namespace

void beginWrite(UnitDesignator designator, const RecordLayout& layout, OutputList items) {
  beginStatement(StatementKind::output, nullptr);
  Unit* unit = findUnit(designator, Direction::output);
  if (unit->mode == UnitMode::plainFile && !unit->writeMode) enterWriteMode(*unit);
  statement = WriteStatement{};
  statement.unit = unit;
  statement.cursor = startCursor(layout);
  for (const OutputItem& item : items) writeItem(item);
}

void writeItem(const OutputItem& item) {
  switch (item.kind) {
    case OutputKind::integer:
      writeInteger(item.value);
      return;
    case OutputKind::integerArray:
      for (int32_t at = 0; at < item.count; ++at) writeInteger(item.integers[at]);
      return;
    case OutputKind::realArray:
      for (int32_t at = 0; at < item.count; ++at) writeReal(item.reals[at]);
      return;
  }
}

void endWrite() {
  nextField(Waiting::none);
  endRecord();
}

void flushUnit(Unit& unit) {
  const int32_t fill = unit.bufferFill;
  // Given up before it is written: after a failed write the bytes are not tried
  // again when the unit is closed.
  unit.bufferFill = 0;
  if (fill <= 0) return;
  if (unit.mode == UnitMode::plainFile) {
    writeOrFail(unit, unit.buffer, fill);
  } else if (!unit.controlDone) {
    // The record's first byte is its line control, never shown.
    unit.controlDone = true;
    writeLineMovement(unit, unit.buffer[0]);
    writeOrFail(unit, unit.buffer + 1, fill - 1);
  } else {
    writeOrFail(unit, unit.buffer, fill);
  }
  unit.bytePosition = addWrapping(unit.bytePosition, fill);
}

void endConsoleLine(Unit& unit) {
  if (unit.lineOpen) writeConsoleLineEnd(unit);
}

void writeConsoleLineEnd(Unit& unit) { writeOrFail(unit, kLineEnd, sizeof kLineEnd); }

void failWrite(Unit& unit, platform::Failure failure) {
  // The console's line is lost with the write; its buffer is dropped by the report.
  if (unit.mode == UnitMode::lineControlled) {
    unit.lineOpen = false;
    unit.controlDone = false;
  }
  runState.statement.unit = &unit;
  raiseRunError(failure == platform::Failure::diskFull ? kErrorDiskFull : kErrorWriteRefused);
}

}  // namespace recio
