// Units: the numbered channels that statements transfer records on, and the
// table that owns them. The console is made at start; files are connected by
// the main run; every unit is closed at every end of the run.
//
// The program connects two files (units 1 and 3); the table keeps 21 slots all
// the same, and a connect when none is free is refused with its own error
// (UnitsTest.TwentyUnitsBesideTheConsoleAtMost).
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "recio/statements.h"

namespace recio {

enum class UnitMode : uint8_t { lineControlled, plainFile };
enum class Direction : uint8_t { input, output };

constexpr int32_t kConsoleBufferSize = 132;
constexpr int32_t kFileBufferSize = 1024;
constexpr int32_t kMaxNameLength = 81;
constexpr int32_t kUnitSlots = 21;
constexpr int16_t kEmptySlot = -32768;

// Bytes of a held-back Ctrl-Z / NUL run kept one by one. No reading looks
// further into a record than a field text of 259 characters, so the bytes of a
// longer run after these are handed out as NUL without changing any result.
constexpr int32_t kHeldRunSize = 260;

// The input side of a unit's buffer: the bytes of the last block read, their
// valid length and the index of the next byte to hand out.
struct InputBlock {
  int32_t validLength;   // bytes of the buffer that are data
  int32_t readPosition;  // the next byte to hand out
  // Bytes the last read brought; those after validLength are a Ctrl-Z / NUL run
  // that may prove to be the end of the input.
  int32_t blockLength;
  // A run of Ctrl-Z / NUL bytes that ended earlier blocks, not yet known to be
  // data: heldLength bytes, the first of them in heldBytes.
  uint8_t heldBytes[kHeldRunSize];
  int64_t heldLength;
  // Once more data has come after it, the run is handed out before the buffer.
  int64_t heldPosition;
  bool releasingHeld;
  bool lastWasLineFeed;  // the last data byte delivered was LF
  bool anyDelivered;     // some block has delivered data
  bool dataEnded;        // the platform has reported the end of the input
};

struct Unit {
  char name[kMaxNameLength + 1];
  int32_t nameLength;
  platform::Handle handle;
  UnitMode mode;
  platform::Access access;
  bool characterDevice;  // the handle is a terminal (decided once, when the unit is made)
  uint8_t* buffer;
  int32_t capacity;
  int32_t bufferFill;  // output bytes not yet handed to the system
  InputBlock input;
  bool writeMode;
  bool lineOpen;
  bool controlDone;
  bool endOfFile;
  int32_t bytePosition;
};

struct UnitSlot {
  int16_t number;
  Unit* unit;
};

struct UnitTable {
  UnitSlot slots[kUnitSlots];  // slot 0: the console serving the current statement
  Unit* consoleInput;
  Unit* consoleOutput;  // the same unit as consoleInput when both are terminals
  bool consoleShared;
};

// The console units (for reading and for writing) are records of the run state,
// never freed; every other unit is a connected file.
bool isConsoleUnit(const Unit* unit);

// A byte position moved on by count bytes. Positions are 32-bit; past 2 GiB the
// sum wraps rather than overflows (undefined in signed arithmetic).
constexpr int32_t addWrapping(int32_t position, int32_t count) {
  return static_cast<int32_t>(static_cast<uint32_t>(position) + static_cast<uint32_t>(count));
}

// Makes the console unit(s); called once at start (by startRun), before the main run.
void createConsole();

// The unit a statement works on; for the console, the one serving that direction,
// its handle set for that direction.
Unit* findUnit(UnitDesignator unit, Direction direction);

void enterWriteMode(Unit& unit);

// Nothing of a typed line or of a half-built console record is handed out when
// the console is closed after a failure.
void dropConsoleRemains(Unit& console);
void closeUnit(Unit& unit);
void closeAllUnits();

}  // namespace recio
