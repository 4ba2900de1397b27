// The record reader: formatted input statements driven by a layout, and the
// steps every input statement shares (blocks, bytes, records, integer fields).
#include "recio/reader.h"

#include <bit>
#include <cstring>

#include "recio/bytes.h"
#include "recio/free_form.h"
#include "recio/record_layout.h"
#include "recio/run_error.h"
#include "recio/run_state.h"
#include "recio/statements.h"
#include "recio/writer.h"

namespace recio {

namespace {

ReadStatement& statement = runState.reading;

bool isEndFiller(uint8_t byte) { return byte == kCtrlZ || byte == kNul; }

// The bytes of a block before the Ctrl-Z / NUL run that ends it.
int32_t dataLength(const uint8_t* bytes, int32_t count) {
  while (count > 0 && isEndFiller(bytes[count - 1])) --count;
  return count;
}

// Adds the run that ended the last block to the run held back from before it.
void holdTrailingRun(Unit& unit) {
  InputBlock& block = unit.input;
  for (int32_t index = block.validLength; index < block.blockLength; ++index) {
    if (block.heldLength < kHeldRunSize) block.heldBytes[block.heldLength] = unit.buffer[index];
    ++block.heldLength;
  }
  block.validLength = 0;
  block.blockLength = 0;
  block.readPosition = 0;
}

// The input has ended: what is held back was not data, and a last record
// without its LF is complete all the same.
void endOfInput(Unit& unit) {
  InputBlock& block = unit.input;
  block.heldLength = 0;
  if (block.anyDelivered && !block.lastWasLineFeed) {
    unit.buffer[0] = kLineFeed;
    block.validLength = 1;
    block.blockLength = 1;
    block.lastWasLineFeed = true;
    return;
  }
  unit.endOfFile = true;
  raiseRunError(kErrorEndOfFile);
}

// The console's checks of a block that delivered data.
void checkConsoleBlock(Unit& unit, int32_t count) {
  const InputBlock& block = unit.input;
  if (unit.characterDevice && count == unit.capacity && unit.buffer[count - 1] != kLineFeed) {
    raiseRunError(kErrorTypedLineTooLong);
  }
  // A typed line whose last character is Ctrl-Z ends the keyboard input.
  if (block.validLength >= 3 && unit.buffer[block.validLength - 3] == kCtrlZ) {
    unit.endOfFile = true;
    raiseRunError(kErrorEndOfFile);
  }
}

// Consumes the columns that skip items asked for, but never leaves the record.
void consumePendingSkip(Unit& unit) {
  for (int32_t column = 0; column < statement.pendingSkip; ++column) {
    if (isLineEnd(nextInputByte(unit))) {
      handBackByte(unit);
      break;
    }
  }
  statement.pendingSkip = 0;
}

// The item at the layout cursor, from the plan when it is there, and the byte
// after it. An item met for the first time is decoded and, while there is room,
// kept in the plan.
const LayoutItem& itemAtCursor(const uint8_t*& after) {
  InputPlan& plan = statement.plan;
  const int32_t index = statement.itemIndex;
  if (index >= 0 && index < plan.count) {
    after = plan.after[index];
    return plan.items[index];
  }
  if (index == plan.count && index < kInputPlanItems) {
    after = plan.after[index] = decodeItem(statement.layoutCursor, plan.items[index]);
    ++plan.count;
    return plan.items[index];
  }
  after = decodeItem(statement.layoutCursor, statement.itemOutsidePlan);
  return statement.itemOutsidePlan;
}

void moveCursor(const uint8_t* to, int32_t index) {
  statement.layoutCursor = to;
  statement.itemIndex = index < kInputPlanItems ? index : kNotInPlan;
}

// Walks the layout to the field that serves the next target or, with no target
// waiting (the end of the statement), up to its next field or its end, which does
// not revert then. When a target waits, the caller has counted the current
// field's repetitions down already.
void walkInputLayout(bool targetWaiting) {
  if (!targetWaiting && --statement.repeatLeft > 0) return;
  for (;;) {
    const uint8_t* after = nullptr;
    const LayoutItem& item = itemAtCursor(after);
    const int32_t nextIndex = statement.itemIndex == kNotInPlan ? kNotInPlan : statement.itemIndex + 1;
    const bool carriedOut =
        item.kind == kSkipKind || item.kind == kRecordBreakKind || item.kind == kLiteralKind;
    if (!targetWaiting && !carriedOut) {
      // A field or the end: skip columns owed here lead nowhere.
      statement.pendingSkip = 0;
      return;
    }
    switch (item.kind) {
      case kSkipKind:
        statement.pendingSkip += item.width;
        break;
      case kRecordBreakKind:
        statement.pendingSkip = 0;
        skipRecord(*statement.unit);
        break;
      case kLiteralKind:
        raiseRunError(kErrorLiteralInInput);
      case kIntegerKind:
        statement.repeatLeft = item.repeat;
        statement.fieldWidth = item.width;
        moveCursor(after, nextIndex);
        return;
      case kEndKind: {
        if (item.reversionPoint == nullptr) raiseRunError(kErrorIntegerWithoutField);
        statement.pendingSkip = 0;
        skipRecord(*statement.unit);
        // Every layout of the builder starts again at its first item.
        const uint8_t* reversionPoint = item.reversionPoint;
        moveCursor(reversionPoint, reversionPoint == statement.plan.layout ? 0 : kNotInPlan);
        continue;
      }
      default:
        // A fixed-point field, or anything else: no field for an integer target.
        raiseRunError(kErrorIntegerWithoutField);
    }
    moveCursor(after, nextIndex);
  }
}

// Past the field that the last target took: to the next one, and over the
// columns that skips before it ask for.
void walkToNextField() {
  walkInputLayout(true);
  if (statement.pendingSkip > 0) consumePendingSkip(*statement.unit);
}

// Eighteen decimal digits always add up in 64 bits, nine in a signed 32-bit value.
constexpr int32_t kWidestQuickField = 18;
constexpr int32_t kWidestDigitsField = 9;

// How many of the count bytes, from the first, are decimal digits. Eight bytes
// are tested at once: a byte below '0' sets its top bit when '0' is taken from
// it, one above '9' when 0x46 is added; a lower byte that is a digit never
// borrows or carries into the next, so the first top bit set is the first byte
// that is no digit.
// (The first byte in memory is the word's lowest on the systems this runs on.)
static_assert(std::endian::native == std::endian::little);

int32_t leadingDigits(const uint8_t* bytes, int32_t count) {
  int32_t at = 0;
  for (; count - at >= 8; at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + at, sizeof word);
    const uint64_t notDigits =
        ((word - 0x3030303030303030u) | (word + 0x4646464646464646u)) & 0x8080808080808080u;
    if (notDigits != 0) return at + std::countr_zero(notDigits) / 8;
  }
  while (at < count && static_cast<uint32_t>(bytes[at]) - '0' <= 9) ++at;
  return at;
}

// The value of a field whose columns are all digits and blanks, as every field
// of a draws file is, gathered as the columns are met; false for anything else
// in them (a sign, a comma, the line end, a radix), which the full rules read,
// and for a value beyond 32 bits. The field is at most kWidestQuickField columns.
bool readPlainField(const uint8_t* bytes, int32_t width, int32_t& value) {
  uint64_t sum = 0;
  for (int32_t column = 0; column < width; ++column) {
    const uint8_t byte = bytes[column];
    const uint32_t digit = static_cast<uint32_t>(byte) - '0';
    if (digit <= 9) {
      sum = sum * 10 + digit;
    } else if (!isBlank(byte)) {
      return false;
    }
  }
  if (sum > 0x7FFFFFFF) return false;
  value = static_cast<int32_t>(sum);
  return true;
}

// A field by every rule: over the block when it holds the field, otherwise byte
// by byte across the blocks.
void readFieldByTheRules(Unit& unit, int32_t* target) {
  InputBlock& block = unit.input;
  if (!block.releasingHeld) {
    const ScannedField field = scanIntegerField(unit.buffer + block.readPosition,
                                                block.validLength - block.readPosition, statement.fieldWidth);
    if (field.complete) {
      block.readPosition += field.taken;
      if (field.error != 0) raiseRunError(field.error);
      *target = field.value;
      return;
    }
  }
  collectIntegerField(unit, statement.fieldWidth, statement.fieldText);
  *target = parseInteger(statement.fieldText.bytes, statement.fieldText.length);
}

// The field of the next target, and with it as many further repetitions of that
// field as the block holds plainly, converted in one pass (a draw line's 40
// digit columns at once). What is converted ahead lies within the record (no
// line end is among it) and needs no further block, so the statement's system
// calls and its end are as if each were read with its own target. Kept out of
// readItem, so that handing out a value converted ahead saves no register.
[[gnu::noinline]] void readNextFields(int32_t* target) {
  Unit& unit = *statement.unit;
  if (statement.freeForm) {
    readFreeFormValue(unit, target);
    return;
  }
  if (--statement.repeatLeft <= 0) walkToNextField();
  InputBlock& block = unit.input;
  const int32_t width = statement.fieldWidth;
  const int32_t serving = statement.repeatLeft > 1 ? statement.repeatLeft : 1;
  const int32_t wanted = serving < kFieldBatchSize ? serving : kFieldBatchSize;
  int32_t count = 0;
  if (!block.releasingHeld && width >= 1 && width <= kWidestQuickField) {
    // The repetitions whose columns the block holds (the line end among them or not).
    const int32_t held = (block.validLength - block.readPosition) / width;
    const int32_t fields = held < wanted ? held : wanted;
    const uint8_t* bytes = unit.buffer + block.readPosition;
    int32_t* values = statement.batch;
    // Fields of digits alone, the usual kind, need no test per column.
    if (width <= kWidestDigitsField) {
      const int32_t digitFields = leadingDigits(bytes, fields * width) / width;
      for (; count < digitFields; ++count) {
        uint32_t value = bytes[0] - '0';
        for (int32_t column = 1; column < width; ++column) value = value * 10 + (bytes[column] - '0');
        values[count] = static_cast<int32_t>(value);
        bytes += width;
      }
    }
    while (count < fields && readPlainField(bytes, width, values[count])) {
      bytes += width;
      ++count;
    }
  }
  if (count == 0) {
    readFieldByTheRules(unit, target);
    return;
  }
  block.readPosition += count * width;
  // The further repetitions taken are served from the batch.
  statement.repeatLeft -= count - 1;
  statement.batchNext = 1;
  statement.batchEnd = count;
  *target = statement.batch[0];
}

}  // namespace

void emptyInputBlock(Unit& unit) {
  InputBlock& block = unit.input;
  block.validLength = 0;
  block.readPosition = 0;
  block.blockLength = 0;
  block.heldLength = 0;
  block.heldPosition = 0;
  block.releasingHeld = false;
  // What comes next begins a record.
  block.lastWasLineFeed = true;
}

void refillBlock(Unit& unit) {
  InputBlock& block = unit.input;
  for (;;) {
    holdTrailingRun(unit);
    if (block.dataEnded) {
      endOfInput(unit);
      return;
    }
    const platform::ReadResult got =
        unit.characterDevice ? platform::readTypedLine(unit.handle, unit.buffer, unit.capacity)
                             : platform::readBytes(unit.handle, unit.buffer, unit.capacity);
    if (got.failure != platform::Failure::none) raiseRunError(kErrorReadFailed);
    if (got.count <= 0) {
      block.dataEnded = true;
      continue;
    }
    unit.bytePosition = addWrapping(unit.bytePosition, got.count);
    block.blockLength = got.count;
    // A typed line always ends in its line end: nothing of it is held back.
    block.validLength = unit.characterDevice ? got.count : dataLength(unit.buffer, got.count);
    // A block of nothing but Ctrl-Z and NUL: whether it is data only a later block can tell.
    if (block.validLength == 0) continue;
    if (block.heldLength > 0) {
      block.releasingHeld = true;
      block.heldPosition = 0;
    }
    block.anyDelivered = true;
    block.lastWasLineFeed = unit.buffer[block.validLength - 1] == kLineFeed;
    if (unit.mode == UnitMode::lineControlled) checkConsoleBlock(unit, got.count);
    return;
  }
}

uint8_t nextInputByte(Unit& unit) {
  InputBlock& block = unit.input;
  if (!block.releasingHeld && block.readPosition >= block.validLength) refillBlock(unit);
  if (block.releasingHeld) {
    const int64_t index = block.heldPosition++;
    if (block.heldPosition >= block.heldLength) {
      block.releasingHeld = false;
      block.heldLength = 0;
      block.heldPosition = 0;
    }
    return index < kHeldRunSize ? block.heldBytes[index] : kNul;
  }
  return unit.buffer[block.readPosition++];
}

void handBackByte(Unit& unit) {
  if (unit.input.readPosition > 0) --unit.input.readPosition;
}

void skipRecord(Unit& unit) {
  while (nextInputByte(unit) != kLineFeed) {
  }
  // On the console the Enter that ended the typed line has ended the screen line too.
  if (unit.mode == UnitMode::lineControlled) unit.lineOpen = false;
}

void collectIntegerField(Unit& unit, int32_t width, FieldText& text) {
  text.length = 0;
  for (int32_t column = 0; column < width; ++column) {
    const uint8_t byte = nextInputByte(unit);
    switch (classifyFieldByte(byte)) {
      case FieldByte::endsRecord:
        // Met again by every later field of the record, which then ends at once too.
        handBackByte(unit);
        return;
      case FieldByte::endsField:
        return;
      case FieldByte::ignored:
        break;
      case FieldByte::kept:
        if (byte != '0' || text.length != 0) appendFieldCharacter(text, byte);
        break;
    }
  }
}

int32_t parseInteger(const uint8_t* text, int32_t length) {
  const IntegerConversion converted = convertInteger(text, length);
  if (converted.error != 0) raiseRunError(converted.error);
  return converted.value;
}

void beginRead(UnitDesignator designator, const RecordLayout& layout, TargetList targets) {
  Unit* unit = findUnit(designator, Direction::input);
  beginStatement(StatementKind::input, unit);
  if (unit->mode == UnitMode::lineControlled && unit->lineOpen) {
    // The typed line goes on the line below the prompt.
    if (!unit->controlDone) endConsoleLine(*unit);
    unit->controlDone = false;
    emptyInputBlock(*unit);
  }
  statement.unit = unit;
  statement.freeForm = layout.bytes == nullptr;
  statement.layoutCursor = layout.bytes;
  statement.itemIndex = 0;
  if (statement.plan.layout != layout.bytes) {
    statement.plan.layout = layout.bytes;
    statement.plan.count = 0;
  }
  statement.repeatLeft = 0;
  statement.fieldWidth = 0;
  statement.pendingSkip = 0;
  statement.batchNext = 0;
  statement.batchEnd = 0;
  if (statement.freeForm) beginFreeForm();
  for (int32_t* target : targets) readItem(target);
}

// Most targets of a draw line take a value converted ahead; the others go to
// readNextFields.
void readItem(int32_t* target) {
  if (statement.batchNext < statement.batchEnd) {
    *target = statement.batch[statement.batchNext++];
    return;
  }
  readNextFields(target);
}

void endRead() {
  Unit& unit = *statement.unit;
  if (statement.freeForm) {
    endFreeForm(unit);
    return;
  }
  // Repetitions converted ahead and not taken count as never reached; the
  // bytes they took lie before the record's line end, which is skipped to.
  statement.repeatLeft += statement.batchEnd - statement.batchNext;
  statement.batchNext = 0;
  statement.batchEnd = 0;
  walkInputLayout(false);
  skipRecord(unit);
}

}  // namespace recio
