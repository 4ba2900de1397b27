// The record reader: the input statements. A formatted statement walks its
// layout with the layout cursor and converts each field by the input editing;
// a free-form one (the keyboard's) is handed to free-form input. Both take
// their bytes by the block and record rules (recio/record_input.h).
#include "platform/platform.h"
#include "recio/free_form.h"
#include "recio/input_editing.h"
#include "recio/record_input.h"
#include "recio/run_error.h"
#include "recio/run_state.h"
#include "recio/statements.h"
#include "recio/unit.h"
#include "recio/writer.h"

namespace recio {

namespace {

ReadStatement& statement = runState.reading;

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

// Walks the layout to the field that serves the next target, carrying out
// what lies on the way: skips, record breaks, and at the end the next record
// and the layout again from its reversion point.
const LayoutItem& walkToField(Unit& unit) {
  for (;;) {
    const LayoutItem& item = stepCursor(statement.cursor);
    switch (item.kind) {
      case kIntegerKind:
        if (statement.pendingSkip > 0) consumePendingSkip(unit);
        return item;
      case kSkipKind:
        statement.pendingSkip += item.width;
        break;
      case kRecordBreakKind:
        statement.pendingSkip = 0;
        skipRecord(unit);
        break;
      case kLiteralKind:
        raiseRunError(kErrorLiteralInInput);
      case kEndKind:
        if (item.reversionPoint == nullptr) raiseRunError(kErrorIntegerWithoutField);
        statement.pendingSkip = 0;
        skipRecord(unit);
        revertCursor(statement.cursor);
        break;
      default:
        // A fixed-point field, or anything else: no field for an integer target.
        raiseRunError(kErrorIntegerWithoutField);
    }
  }
}

// At the end of the statement, with no target waiting: the walk goes on up to
// the next field or the end of the layout, which does not revert then, and
// carries out what it meets on the way there.
void walkToEnd(Unit& unit) {
  for (;;) {
    const LayoutItem& item = stepCursor(statement.cursor);
    switch (item.kind) {
      case kSkipKind:
        break;
      case kRecordBreakKind:
        skipRecord(unit);
        break;
      case kLiteralKind:
        raiseRunError(kErrorLiteralInInput);
      default:
        // A field or the end: skip columns owed here lead nowhere.
        statement.pendingSkip = 0;
        return;
    }
  }
}

bool holdsLineEnd(const uint8_t* bytes, int32_t count) {
  for (int32_t column = 0; column < count; ++column) {
    if (isLineEnd(bytes[column])) return true;
  }
  return false;
}

// The batch of values converted ahead. A draw line's number and its 40 digit
// columns are converted in one pass over the block, as far as the block holds
// the record plainly, and handed out one per target. This is the one speed
// device of the reader, and it buys time a user can measure: timed side by
// side at the largest table, the run that converts each field at its own
// target takes 1.1 to 1.17 times as long. What is converted ahead lies within the record (no line
// end is among it, nor in the skips passed over) and within the block, and each
// field is entered only when one of its repetitions converts, so the
// statement's system calls, its values and its end are as if each target had
// read its own field.
//
// The field at the cursor serves the target waiting; its value and those
// after it go to the batch. Returns how many the batch holds; 0 when the field
// does not end within the block, which is then gathered across blocks. A field
// that does not convert ends the run here, as its own read would.
int32_t convertAhead(Unit& unit, const LayoutItem& field) {
  const ReadableBytes readable = readableBytes(unit);
  const uint8_t* const bytes = readable.bytes;
  int32_t position = 0;
  LayoutCursor& cursor = statement.cursor;
  const int32_t most = cursor.repeatLeft < kFieldBatchSize ? cursor.repeatLeft : kFieldBatchSize;
  const FieldsConverted first = convertFields(bytes, readable.count, field.width, most, statement.batch);
  if (first.count == 0) {
    if (first.end == FieldsEnd::error) {
      consumeBytes(unit, first.errorTaken);
      raiseRunError(first.error);
    }
    return 0;
  }
  position += first.taken;
  int32_t filled = first.count;
  // The repetitions after the first serve the targets after this one.
  cursor.repeatLeft -= first.count - 1;
  bool fieldsGoOn = first.end == FieldsEnd::all && first.count == most;
  // The fields that follow the last repetition within the record, over skip items alone.
  while (fieldsGoOn && filled < kFieldBatchSize) {
    // A copy of the cursor walks ahead, over skip items alone, which carry out
    // nothing but the columns they pass; it is committed only once its field
    // has converted, so a field that does not is left to its own target, whose
    // walk from the committed cursor meets the same skips and the same field.
    LayoutCursor ahead = cursor;
    const FieldAhead next = stepOverSkips(ahead);
    if (next.item->kind != kIntegerKind) break;
    const int32_t left = readable.count - position - next.skip;
    if (left <= 0 || holdsLineEnd(bytes + position, next.skip)) break;
    const int32_t room = kFieldBatchSize - filled;
    const int32_t serving = ahead.repeatLeft < room ? ahead.repeatLeft : room;
    const FieldsConverted converted =
        convertFields(bytes + position + next.skip, left, next.item->width, serving, statement.batch + filled);
    if (converted.count == 0) break;
    position += next.skip + converted.taken;
    filled += converted.count;
    ahead.repeatLeft -= converted.count - 1;
    cursor = ahead;
    fieldsGoOn = converted.end == FieldsEnd::all && converted.count == serving;
  }
  consumeBytes(unit, position);
  return filled;
}

// Gathers the next field of at most width columns across the blocks into the
// statement's field text: the columns the block holds at once, and a byte at a
// time where a held-back run is handed out or a new block must be read.
void gatherAcrossBlocks(Unit& unit, int32_t width, FieldText& text) {
  text.length = 0;
  for (int32_t left = width; left > 0;) {
    ReadableBytes readable = readableBytes(unit);
    uint8_t single = 0;
    const bool inBlock = readable.count > 0;
    if (!inBlock) {
      single = nextInputByte(unit);
      readable = {&single, 1};
    }
    const ColumnsGathered gathered = gatherFieldColumns(readable.bytes, readable.count, left, text);
    if (inBlock) {
      consumeBytes(unit, gathered.taken);
    } else if (gathered.taken == 0) {
      // A line end, met again by every later field of the record, which then ends at once too.
      handBackByte(unit);
    }
    if (gathered.ended) return;
    left -= gathered.taken;
  }
}

// A target that no value converted ahead serves: its own field, and with it
// the values after it, as far as the block holds them.
void readFromInput(int32_t* target) {
  Unit& unit = *statement.unit;
  if (statement.freeForm) {
    readFreeFormValue(unit, target);
    return;
  }
  const LayoutItem& field = walkToField(unit);
  if (blockReadable(unit)) {
    const int32_t count = convertAhead(unit, field);
    if (count > 0) {
      *target = statement.batch[0];
      statement.aheadNext = 1;
      statement.aheadEnd = count;
      return;
    }
  }
  // The field runs over the end of the block, or a held-back run comes first.
  gatherAcrossBlocks(unit, field.width, statement.fieldText);
  const IntegerRead read = parseInteger(statement.fieldText);
  if (read.error != 0) raiseRunError(read.error);
  *target = read.value;
}

}  // namespace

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
  statement.cursor = startCursor(layout);
  statement.pendingSkip = 0;
  statement.aheadNext = 0;
  statement.aheadEnd = 0;
  if (statement.freeForm) beginFreeForm();
  for (int32_t* target : targets) readItem(target);
}

void readItem(int32_t* target) {
  if (statement.aheadNext < statement.aheadEnd) {
    *target = statement.batch[statement.aheadNext++];
    return;
  }
  readFromInput(target);
}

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
  const bool valuesLeft = statement.aheadNext < statement.aheadEnd;
  statement.aheadNext = 0;
  statement.aheadEnd = 0;
  if (valuesLeft) {
    statement.pendingSkip = 0;
  } else {
    walkToEnd(unit);
  }
  skipRecord(unit);
}

}  // namespace recio
