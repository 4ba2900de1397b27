// The block and record rules of input: how a unit's bytes come in blocks from
// the system, how a run of Ctrl-Z / NUL bytes is held back until it proves to
// be data or filler at the end of the input, and where a record ends. The
// formatted reader and free-form input both take their bytes from here; the
// draws checker applies the same filler rule (recio/record_layout.h) to its lines.
// Only this file moves a block's read position: the others ask for the bytes
// readable now, consume some of them, or forget the rest.
#pragma once

#include <cstdint>

#include "recio/unit.h"

namespace recio {

// The next byte of the unit's input, refilling the block when it is exhausted;
// the end of the input ends the run.
uint8_t nextInputByte(Unit& unit);

// Moves the read position back by one, so the byte last handed out is met again.
// Only a CR or LF is ever handed back.
void handBackByte(Unit& unit);

// Skips the rest of the record through its LF.
void skipRecord(Unit& unit);

// Whether the block's bytes from the read position on can be read where they
// lie: no held-back run is being handed out before them.
bool blockReadable(const Unit& unit);

// The bytes of the block from the read position on, to be read where they lie
// (none while a held-back run is handed out before them), and the consuming of
// the first count of them.
struct ReadableBytes {
  const uint8_t* bytes;
  int32_t count;
};
ReadableBytes readableBytes(const Unit& unit);
void consumeBytes(Unit& unit, int32_t count);

// Forgets what the block holds: on a console that shares its buffer with the
// screen, output has overwritten it. What comes next begins a record.
void emptyInputBlock(Unit& unit);

}  // namespace recio
