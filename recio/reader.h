// The record reader's steps that free-form input shares.
#pragma once

#include <cstdint>

#include "recio/input_editing.h"
#include "recio/unit.h"

namespace recio {

// The next byte of the unit's input, refilling the block when it is exhausted.
uint8_t nextInputByte(Unit& unit);
// Moves the read position back by one, so the byte last handed out is met again.
// Only a CR or LF is ever handed back.
void handBackByte(Unit& unit);
// Skips the rest of the record through its LF.
void skipRecord(Unit& unit);

// Converts the text into a signed 32-bit value, ending the run when it does not convert.
int32_t parseInteger(const uint8_t* text, int32_t length);

}  // namespace recio
