#include "recio/free_form.h"

#include "recio/input_editing.h"
#include "recio/record_input.h"
#include "recio/run_error.h"
#include "recio/run_state.h"

namespace recio {

namespace {

FreeFormRead& reading = runState.freeForm;

// The value of the text gathered so far, every character of it as typed (0-7
// is no integer); a text that does not convert ends the run.
int32_t valueOfText() {
  const IntegerRead read = parseInteger(reading.fieldText);
  if (read.error != 0) raiseRunError(read.error);
  return read.value;
}

// Skips what stands before a value: blanks, empty and all-blank lines, and a
// comma that belongs to the blank separator before it.
uint8_t firstByteOfValue(Unit& unit) {
  for (;;) {
    const uint8_t byte = nextInputByte(unit);
    if (isBlank(byte)) continue;
    if (isLineEnd(byte)) {
      handBackByte(unit);
      skipRecord(unit);
      continue;
    }
    if (byte == ',' && reading.lastSeparator == Separator::blank) {
      reading.lastSeparator = Separator::comma;
      continue;
    }
    return byte;
  }
}

// The text gathered so far is a repeat count r: the value that follows serves
// r targets. A count while an earlier one still has targets to serve is a
// second count in one value (1*2*5 is not: its 1 serves no further target).
void takeRepeatCount() {
  const int32_t count = valueOfText();
  const auto repeat = static_cast<uint16_t>(static_cast<uint32_t>(count) & 0xFFFFu);
  if (repeat == 0) raiseRunError(kErrorZeroRepeat);
  if (reading.valueRepeatLeft != 0) raiseRunError(kErrorSecondRepeat);
  reading.valueRepeatLeft = static_cast<uint16_t>(repeat - 1);
  reading.fieldText.length = 0;
}

// A quoted text or a parenthesised pair cannot be an integer; it is refused once complete.
[[noreturn]] void refuseCharacterOrPair(Unit& unit, uint8_t opener) {
  if (opener == '(') {
    while (nextInputByte(unit) != ')') {
    }
  } else {
    // Two quotes in a row stand for one quote inside the text.
    for (;;) {
      while (nextInputByte(unit) != '\'') {
      }
      if (nextInputByte(unit) != '\'') break;
    }
  }
  raiseRunError(kErrorQuotedValue);
}

void serve(int32_t* target) {
  if (reading.fieldText.length == 0) return;
  *target = valueOfText();
}

}  // namespace

void beginFreeForm() {
  reading.lastSeparator = Separator::comma;
  reading.valueRepeatLeft = 0;
  reading.fieldText.length = 0;
  reading.endedByLineEnd = false;
  reading.listEnded = false;
}

void readFreeFormValue(Unit& unit, int32_t* target) {
  if (reading.valueRepeatLeft > 0) {
    --reading.valueRepeatLeft;
    serve(target);
    return;
  }
  // After a slash every target not yet served keeps its value.
  if (reading.listEnded) return;
  reading.endedByLineEnd = false;
  reading.fieldText.length = 0;
  for (uint8_t byte = firstByteOfValue(unit);; byte = nextInputByte(unit)) {
    if (isBlank(byte)) {
      reading.lastSeparator = Separator::blank;
      break;
    }
    if (byte == ',') {
      reading.lastSeparator = Separator::comma;
      break;
    }
    if (byte == '/') {
      reading.lastSeparator = Separator::slash;
      reading.listEnded = true;
      break;
    }
    if (isLineEnd(byte)) {
      // Also after r* with nothing behind it: then the value is null, and its
      // line is over all the same, so the end of the statement skips no other.
      handBackByte(unit);
      skipRecord(unit);
      reading.endedByLineEnd = true;
      reading.lastSeparator = Separator::blank;
      break;
    }
    if (byte == '*') {
      takeRepeatCount();
      continue;
    }
    if (reading.fieldText.length == 0 && (byte == '\'' || byte == '(')) {
      refuseCharacterOrPair(unit, byte);
    }
    keepCharacter(reading.fieldText, byte);
  }
  serve(target);
}

void endFreeForm(Unit& unit) {
  if (!reading.endedByLineEnd) skipRecord(unit);
  reading.valueRepeatLeft = 0;
}

}  // namespace recio
