// The record writer's operations that the other services use.
//
// What this program reaches of the writer: every item kind of the stored form,
// and on the console records whose line control is a blank (every console text
// starts with a record break or a blank). The other line controls ('0', '1',
// '+'), a value of the wrong kind and a value left over in a layout without
// fields are written by the rules all the same, so that a layout changed later
// is written as it says (the writer's unit tests prove each).
#pragma once

#include "recio/unit.h"

namespace recio {

// Hands the unit's buffered bytes to the system (with line control on the console).
void flushUnit(Unit& unit);

// Writes CR LF to the console when its line is open.
void endConsoleLine(Unit& unit);

// Writes CR LF to the console at once, outside any record, open line or not.
void writeConsoleLineEnd(Unit& unit);

// Ends the run for a write or a cut that the system refused: error 6422 for a
// full disk, 6421 for any other refusal. A console gives up its buffer and line
// state first, so that closing it at the end writes nothing more to it.
[[noreturn]] void failWrite(Unit& unit, platform::Failure failure);

}  // namespace recio
