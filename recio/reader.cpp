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

void emptyValuesAhead() {
  valuesAhead.next = nullptr;
  valuesAhead.end = nullptr;
}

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

// Reads the next block of the unit's input, ending the run when there is none.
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
// after it.
const LayoutItem& itemAtCursor(const uint8_t*& after) {
  const InputPlan& plan = statement.plan;
  const int32_t index = statement.itemIndex;
  if (index >= 0 && index < plan.count) {
    after = plan.after[index];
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

// Eight digit values, one a byte (the first the lowest), as eight 32-bit values:
// each byte is interleaved with zeros twice, which the vector unit does in three
// steps where bytes one at a time take twenty-four.
using ByteLanes = uint8_t __attribute__((vector_size(16)));
using HalfLanes = uint16_t __attribute__((vector_size(16)));

using WordLanes = uint64_t __attribute__((vector_size(16)));

[[gnu::always_inline]] inline void widenDigits(uint64_t digits, int32_t* values) {
  // Built in a register: the word and a zero, read as sixteen bytes.
  const ByteLanes bytes = reinterpret_cast<ByteLanes>(WordLanes{digits, 0});
  const ByteLanes halves = __builtin_shufflevector(bytes, ByteLanes{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5,
                                                   21, 6, 22, 7, 23);
  HalfLanes wide;
  std::memcpy(&wide, &halves, sizeof wide);
  const HalfLanes low = __builtin_shufflevector(wide, HalfLanes{}, 0, 8, 1, 9, 2, 10, 3, 11);
  const HalfLanes high = __builtin_shufflevector(wide, HalfLanes{}, 4, 12, 5, 13, 6, 14, 7, 15);
  std::memcpy(values, &low, sizeof low);
  std::memcpy(values + 4, &high, sizeof high);
}

// The values of one-column fields, as many of the count bytes from the first as
// are digits; returns how many. Eight columns are tested and converted at once,
// as leadingDigits tests them.
[[gnu::always_inline]] inline int32_t convertDigitColumns(const uint8_t* bytes, int32_t count, int32_t* values) {
  int32_t at = 0;
  for (; count - at >= 8; at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + at, sizeof word);
    const uint64_t notDigits = notDigitBits(word);
    if (notDigits != 0) {
      count = at + std::countr_zero(notDigits) / 8;
      break;
    }
    widenDigits(word - 0x3030303030303030u, values + at);
  }
  // The columns after the last whole word, or before the first column that is no digit.
  for (; at < count && static_cast<uint32_t>(bytes[at]) - '0' <= 9; ++at) values[at] = bytes[at] - '0';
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

// Forgets what the block holds: on a console that shares its buffer with the
// screen, output has overwritten it.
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

// Gathers the next field of at most width columns, byte by byte across the blocks.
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

// Converts repetitions converted to count of a width-column field (1 to
// kWidestQuickField) from bytes into values, as long as they are plain; returns
// how many are converted then.
[[gnu::noinline]] int32_t convertPlainFields(const uint8_t* bytes, int32_t width, int32_t converted, int32_t count,
                                             int32_t* values) {
  // Fields of digits alone, the usual kind, need no test per column.
  if (width > 1 && width <= kWidestDigitsField) {
    const int32_t digitFields = converted + leadingDigits(bytes + converted * width, (count - converted) * width) / width;
    for (; converted < digitFields; ++converted) {
      const uint8_t* field = bytes + converted * width;
      uint32_t value = field[0] - '0';
      for (int32_t column = 1; column < width; ++column) value = value * 10 + (field[column] - '0');
      values[converted] = static_cast<int32_t>(value);
    }
  }
  while (converted < count && readPlainField(bytes + converted * width, width, values[converted])) ++converted;
  return converted;
}

// Converts count repetitions of a width-column field (1 to kWidestQuickField)
// from bytes into values, as long as they are plain; returns how many were.
// One-column digits, a draw line's bulk, are converted eight at a time in line.
[[gnu::always_inline]] inline int32_t convertFields(const uint8_t* bytes, int32_t width, int32_t count,
                                                    int32_t* values) {
  if (width == 1) {
    const int32_t digits = convertDigitColumns(bytes, count, values);
    if (digits == count) [[likely]] return count;
    return convertPlainFields(bytes, 1, digits, count, values);
  }
  // A field that serves one target, such as a draw's number, is gathered as
  // its columns are met: a word test would cost more than it saves.
  if (count == 1) return readPlainField(bytes, width, values[0]) ? 1 : 0;
  return convertPlainFields(bytes, width, 0, count, values);
}

// How many repetitions of a width-column field fit in the left bytes of the
// block: at most serving, and no more than the batch has room for after filled.
int32_t fieldsHeld(int32_t left, int32_t width, int32_t serving, int32_t filled) {
  int32_t fields = kFieldBatchSize - filled;
  if (serving < fields) fields = serving;
  // Within the batch a product never overflows; the division is rarely needed.
  if (fields * width > left) fields = left / width;
  return fields;
}

// Converts into the batch, from filled on, the repetitions of a field that the
// block holds plainly from the read position: at most serving, and no more than
// the batch has room for.
int32_t convertHeldFields(const Unit& unit, int32_t width, int32_t serving, int32_t filled) {
  if (width < 1 || width > kWidestQuickField) return 0;
  const InputBlock& block = unit.input;
  const int32_t fields = fieldsHeld(block.validLength - block.readPosition, width, serving, filled);
  if (fields <= 0) return 0;
  return convertFields(unit.buffer + block.readPosition, width, fields, statement.batch + filled);
}

// Where the first line feed of the count bytes is, or -1. A statement most often
// ends just before its record's CR LF, so the first few bytes are looked at in
// place; the rest is searched in the whole block at once, so a long line costs
// the reads of its blocks and little more.
constexpr int32_t kNearLineEnd = 4;

int32_t findLineFeed(const uint8_t* bytes, int32_t count) {
  const int32_t near = count < kNearLineEnd ? count : kNearLineEnd;
  for (int32_t at = 0; at < near; ++at) {
    if (bytes[at] == kLineFeed) return at;
  }
  if (count == near) return -1;
  const void* lineFeed = std::memchr(bytes + near, kLineFeed, static_cast<size_t>(count - near));
  return lineFeed == nullptr ? -1 : static_cast<int32_t>(static_cast<const uint8_t*>(lineFeed) - bytes);
}

bool holdsLineEnd(const uint8_t* bytes, int32_t count) {
  // Skips are a few columns: a plain loop beats an unrolled one.
#pragma GCC unroll 1
  for (int32_t column = 0; column < count; ++column) {
    if (isLineEnd(bytes[column])) return true;
  }
  return false;
}

// After the current field's last repetition, the fields that follow it within
// the record, over skip items alone, are converted ahead too, as the walk and
// the reads would meet them: the skipped columns hold no line end, and each
// field is entered only when at least one of its repetitions converts, so the
// statement stands as if every value had been read with its own target.
// At a statement's beginning the walk starts from the layout's first item as
// from a field finished, and so the statement's first fields are converted the
// same way. The plan's steps say what each item leads to, so the loop
// keeps the block's position to itself and leaves the walk where the last
// field entered has left it.
int32_t convertFollowingFields(Unit& unit, int32_t filled) {
  InputBlock& block = unit.input;
  const InputPlan& plan = statement.plan;
  const uint8_t* const bytes = unit.buffer;
  int32_t position = block.readPosition;
  int32_t from = statement.itemIndex;
  const AheadStep* entered = nullptr;
  int32_t enteredCount = 0;
  while (filled < kFieldBatchSize && static_cast<uint32_t>(from) < static_cast<uint32_t>(plan.count)) {
    const AheadStep& step = plan.ahead[from];
    const int32_t width = step.width;
    if (width == 0) break;
    const int32_t left = block.validLength - position - step.skip;
    if (left < 0 || holdsLineEnd(bytes + position, step.skip)) break;
    const int32_t fields = fieldsHeld(left, width, step.serving, filled);
    if (fields <= 0) break;
    const int32_t count = convertFields(bytes + position + step.skip, width, fields, statement.batch + filled);
    if (count == 0) break;
    // The walk's and the reads' steps, all at once.
    position += step.skip + count * width;
    entered = &step;
    enteredCount = count;
    filled += count;
    if (count < step.serving) break;
    from = step.field + 1;
  }
  block.readPosition = position;
  if (entered != nullptr) {
    statement.repeatLeft = entered->repeat - (enteredCount - 1);
    statement.fieldWidth = entered->width;
    moveCursor(plan.after[entered->field], entered->field + 1);
  }
  return filled;
}

// The first of the count values converted ahead goes to the target, the others
// to the targets after it.
void handOutValues(int32_t count, int32_t* target) {
  valuesAhead.next = statement.batch + 1;
  valuesAhead.end = statement.batch + count;
  *target = statement.batch[0];
}

// At a statement's beginning, its first fields, as far as the block holds
// them plainly: the first target takes them from valuesAhead, as it would
// have converted them itself, since nothing comes between.
void convertFirstFields(Unit& unit) {
  if (unit.input.releasingHeld) return;
  const int32_t count = convertFollowingFields(unit, 0);
  if (count == 0) return;
  valuesAhead.next = statement.batch;
  valuesAhead.end = statement.batch + count;
}

// The items of the layout, as far as the plan holds them, and where each leads
// to a field.
void makeInputPlan(const uint8_t* layout) {
  InputPlan& plan = statement.plan;
  plan.layout = layout;
  plan.count = 0;
  const uint8_t* at = layout;
  while (plan.count < kInputPlanItems) {
    LayoutItem& item = plan.items[plan.count];
    at = plan.after[plan.count] = decodeItem(at, item);
    ++plan.count;
    if (item.kind == kEndKind) break;
  }
  for (int32_t index = plan.count - 1; index >= 0; --index) {
    const LayoutItem& item = plan.items[index];
    AheadStep& step = plan.ahead[index];
    step = {kNotInPlan, 0, 0, 0, 0};
    if (item.kind != kSkipKind) {
      step.field = index;
      if (item.kind == kIntegerKind && item.width >= 1 && item.width <= kWidestQuickField) {
        step.width = item.width;
        step.repeat = item.repeat;
        step.serving = item.repeat > 1 ? item.repeat : 1;
      }
    } else if (index + 1 < plan.count && plan.ahead[index + 1].field != kNotInPlan) {
      step = plan.ahead[index + 1];
      step.skip += item.width;
    }
  }
}

// The field of the next target, and with it as many further repetitions of that
// field, and of the fields after it, as the block holds plainly, converted in
// one pass (a draw line's number and its 40 digit columns at once). What is
// converted ahead lies within the record (no line end is among it) and needs
// no further block, so the statement's system calls and its end are as if each
// were read with its own target.
void readNextFields(int32_t* target) {
  Unit& unit = *statement.unit;
  if (statement.freeForm) {
    readFreeFormValue(unit, target);
    return;
  }
  InputBlock& block = unit.input;
  if (--statement.repeatLeft <= 0) walkToNextField();
  const int32_t serving = statement.repeatLeft > 1 ? statement.repeatLeft : 1;
  int32_t count = 0;
  if (!block.releasingHeld) count = convertHeldFields(unit, statement.fieldWidth, serving, 0);
  if (count == 0) {
    readFieldByTheRules(unit, target);
    return;
  }
  block.readPosition += count * statement.fieldWidth;
  // The further repetitions taken are served from the batch.
  statement.repeatLeft -= count - 1;
  if (count == serving) count = convertFollowingFields(unit, count);
  handOutValues(count, target);
}

// Whether the walk from the cursor meets skips alone before a field or the
// end, as after a draw line's digits: at the statement's end it would then
// carry out nothing, and so it need not be taken.
bool walkIsQuiet() {
  const InputPlan& plan = statement.plan;
  const int32_t index = statement.itemIndex;
  if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(plan.count)) return false;
  const int32_t field = plan.ahead[index].field;
  if (field == kNotInPlan) return false;
  const uint8_t kind = plan.items[field].kind;
  return kind != kRecordBreakKind && kind != kLiteralKind;
}

}  // namespace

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
  InputBlock& block = unit.input;
  for (;;) {
    if (block.releasingHeld) {
      // A held-back run is Ctrl-Z and NUL bytes alone, never the line end.
      block.releasingHeld = false;
      block.heldLength = 0;
      block.heldPosition = 0;
      continue;
    }
    if (block.readPosition >= block.validLength) {
      refillBlock(unit);
      continue;
    }
    const int32_t lineFeed = findLineFeed(unit.buffer + block.readPosition, block.validLength - block.readPosition);
    if (lineFeed >= 0) {
      block.readPosition += lineFeed + 1;
      break;
    }
    block.readPosition = block.validLength;
  }
  // On the console the Enter that ended the typed line has ended the screen line too.
  if (unit.mode == UnitMode::lineControlled) unit.lineOpen = false;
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
  if (statement.plan.layout != layout.bytes && !statement.freeForm) makeInputPlan(layout.bytes);
  statement.repeatLeft = 0;
  statement.fieldWidth = 0;
  statement.pendingSkip = 0;
  emptyValuesAhead();
  if (statement.freeForm) {
    beginFreeForm();
  } else {
    convertFirstFields(*unit);
  }
  // A statement passes a target or two here: a plain loop beats an unrolled one.
#pragma GCC unroll 1
  for (int32_t* target : targets) readItem(target);
}

constinit ValuesAhead valuesAhead{};

void readNextItem(int32_t* target) { readNextFields(target); }

void endRead() {
  Unit& unit = *statement.unit;
  if (statement.freeForm) {
    endFreeForm(unit);
    return;
  }
  // Values converted ahead and not taken count as never reached: they stand
  // before a field the walk would stop at, with nothing carried out on its way
  // there, and the bytes they took lie before the record's line end, which is
  // skipped to.
  const bool valuesLeft = valuesAhead.next != valuesAhead.end;
  emptyValuesAhead();
  if (valuesLeft || walkIsQuiet()) {
    statement.pendingSkip = 0;
  } else {
    walkInputLayout(false);
  }
  skipRecord(unit);
}

}  // namespace recio
