// Units: the numbered channels that statements transfer records on, and the
// table that owns them. The console is made at start; files are connected by
// the main run; every unit is closed at every end of the run.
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

// The input side of a unit's buffer: the bytes of the last block read, their
// valid length and the index of the next byte to hand out.
struct InputBlock {
  int32_t validLength;
  int32_t readPosition;
  int32_t heldLength;      // trailing Ctrl-Z / NUL bytes kept back for the next refill
  bool lastWasLineFeed;    // the last byte handed out by a refill was LF
  bool anyDelivered;       // some block has delivered bytes
  bool dataEnded;          // the platform has reported the end of the input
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
  bool blanksAsZero;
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

extern UnitTable unitTable;

// Makes the console unit(s); called once at start, before the main run.
void createConsole();

// The unit a statement works on; for the console, the one serving that direction,
// its handle set for that direction.
Unit* findUnit(UnitDesignator unit, Direction direction);

void enterWriteMode(Unit& unit);
void closeUnit(Unit& unit);
void closeAllUnits();

}  // namespace recio
