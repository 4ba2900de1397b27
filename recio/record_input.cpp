#include "recio/record_input.h"

#include <cstring>

#include "platform/platform.h"
#include "recio/record_layout.h"
#include "recio/run_error.h"

namespace recio {

namespace {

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
    block.validLength = unit.characterDevice ? got.count : lengthBeforeFiller(unit.buffer, got.count);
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

}  // namespace

bool blockReadable(const Unit& unit) { return !unit.input.releasingHeld; }

ReadableBytes readableBytes(const Unit& unit) {
  const InputBlock& block = unit.input;
  if (block.releasingHeld) return {unit.buffer + block.readPosition, 0};
  return {unit.buffer + block.readPosition, block.validLength - block.readPosition};
}

void consumeBytes(Unit& unit, int32_t count) { unit.input.readPosition += count; }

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

}  // namespace recio
