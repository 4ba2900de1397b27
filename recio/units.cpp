// The unit table: the console made at start, files connected by number, the cut
// of a file at its first output, and the closing of every unit at the end.
#include <new>

#include "platform/platform.h"
#include "recio/record_input.h"
#include "recio/run_error.h"
#include "recio/run_state.h"
#include "recio/unit.h"
#include "recio/writer.h"

namespace recio {

namespace {

constexpr char kConsoleName[] = "CON";
constexpr int32_t kConsoleNameLength = sizeof kConsoleName - 1;

void makeConsoleUnit(Unit& unit, uint8_t* buffer, platform::Handle handle, bool characterDevice) {
  unit = Unit{};
  for (int32_t at = 0; at < kConsoleNameLength; ++at) unit.name[at] = kConsoleName[at];
  unit.nameLength = kConsoleNameLength;
  unit.handle = handle;
  unit.mode = UnitMode::lineControlled;
  unit.access = platform::Access::readWrite;
  unit.characterDevice = characterDevice;
  unit.buffer = buffer;
  unit.capacity = kConsoleBufferSize;
}

int32_t errorOfOpenFailure(platform::Failure failure) {
  switch (failure) {
    case platform::Failure::notFound:
      return kErrorFileNotFound;
    case platform::Failure::accessDenied:
      return kErrorAccessDenied;
    case platform::Failure::tooManyOpenFiles:
      return kErrorTooManyOpenFiles;
    default:
      // Any other refusal of the three opens: the file cannot be had this way.
      return kErrorInvalidAccess;
  }
}

void releaseUnit(Unit* unit) {
  if (unit->buffer != nullptr) platform::releaseMemory(unit->buffer);
  platform::releaseMemory(unit);
}

}  // namespace

bool isConsoleUnit(const Unit* unit) {
  const UnitTable& units = runState.units;
  return unit != nullptr && (unit == units.consoleInput || unit == units.consoleOutput);
}

void createConsole() {
  UnitTable& unitTable = runState.units;
  Unit* consoleUnits = runState.consoleUnits;
  auto& consoleBuffers = runState.consoleBuffers;
  for (UnitSlot& slot : unitTable.slots) slot = UnitSlot{kEmptySlot, nullptr};
  // Each standard handle is asked once.
  const bool inputTerminal = platform::isCharacterDevice(platform::kStandardInput);
  const bool outputTerminal = platform::isCharacterDevice(platform::kStandardOutput);
  const bool terminals = inputTerminal && outputTerminal;
  makeConsoleUnit(consoleUnits[0], consoleBuffers[0], platform::kStandardInput, inputTerminal);
  unitTable.consoleInput = &consoleUnits[0];
  if (terminals) {
    unitTable.consoleOutput = &consoleUnits[0];
  } else {
    makeConsoleUnit(consoleUnits[1], consoleBuffers[1], platform::kStandardOutput, outputTerminal);
    unitTable.consoleOutput = &consoleUnits[1];
  }
  unitTable.consoleShared = terminals;
  unitTable.slots[0].unit = unitTable.consoleOutput;
}

void connectUnit(int16_t unitNumber, const char* name, int32_t nameLength, FileUse use) {
  char* connectName = runState.connectName;
  // The name as a file name: at most 81 characters, without leading and trailing blanks.
  int32_t first = 0;
  int32_t last = nameLength < kMaxNameLength ? nameLength : kMaxNameLength;
  if (last < 0) last = 0;
  while (first < last && name[first] == ' ') ++first;
  while (last > first && name[last - 1] == ' ') --last;
  const int32_t length = last - first;
  for (int32_t at = 0; at < length; ++at) connectName[at] = name[first + at];
  connectName[length] = '\0';

  beginStatement(StatementKind::open, nullptr);
  runState.statement.openName = connectName;
  runState.statement.openNameLength = length;

  // The unit record and its buffer, before the file: a connect that cannot
  // have them opens nothing.
  void* memory = platform::allocateMemory(sizeof(Unit));
  if (memory == nullptr) raiseRunError(kErrorNoMemory);
  Unit* unit = ::new (memory) Unit{};
  unit->buffer = static_cast<uint8_t*>(platform::allocateMemory(kFileBufferSize));
  if (unit->buffer == nullptr) {
    releaseUnit(unit);
    raiseRunError(kErrorNoMemory);
  }
  unit->capacity = kFileBufferSize;
  unit->mode = UnitMode::plainFile;
  for (int32_t at = 0; at <= length; ++at) unit->name[at] = connectName[at];
  unit->nameLength = length;

  // Read-write first, then read-only, then write-only, so that a write-protected
  // draws file is still read; never created, since the files must be there.
  constexpr platform::Access kAttempts[] = {platform::Access::readWrite, platform::Access::readOnly,
                                            platform::Access::writeOnly};
  platform::OpenResult opened{platform::kNoHandle, platform::Failure::other};
  for (const platform::Access access : kAttempts) {
    opened = platform::openExisting(
        connectName, access, use == FileUse::written ? platform::Sharing::alone : platform::Sharing::withReaders);
    if (opened.failure == platform::Failure::none) {
      unit->access = access;
      break;
    }
  }
  // The last attempt's failure decides the error: the one that says why the
  // least access was refused.
  if (opened.failure != platform::Failure::none) {
    releaseUnit(unit);
    raiseRunError(errorOfOpenFailure(opened.failure));
  }
  unit->handle = opened.handle;
  // Only the keyboard is read a typed line at a time; a connected file is read
  // in blocks whatever it is, so the system is not asked.
  unit->characterDevice = false;

  // The lowest empty slot from slot 1 up.
  UnitTable& unitTable = runState.units;
  for (int32_t slot = 1; slot < kUnitSlots; ++slot) {
    if (unitTable.slots[slot].unit == nullptr) {
      unitTable.slots[slot] = UnitSlot{unitNumber, unit};
      return;
    }
  }
  (void)platform::closeHandle(unit->handle);
  releaseUnit(unit);
  raiseRunError(kErrorNoFreeUnit);
}

Unit* findUnit(UnitDesignator designator, Direction direction) {
  UnitTable& unitTable = runState.units;
  Unit* unit = nullptr;
  if (designator.console) {
    unit = direction == Direction::input ? unitTable.consoleInput : unitTable.consoleOutput;
    if (unitTable.consoleShared) {
      unit->handle = direction == Direction::input ? platform::kStandardInput : platform::kStandardOutput;
    }
    unitTable.slots[0].unit = unit;
  } else {
    for (int32_t slot = 1; slot < kUnitSlots && unit == nullptr; ++slot) {
      if (unitTable.slots[slot].unit != nullptr && unitTable.slots[slot].number == designator.number) {
        unit = unitTable.slots[slot].unit;
      }
    }
    // The program names only the units it has connected; a unit never connected
    // has no file.
    if (unit == nullptr) raiseRunError(kErrorFileNotFound);
  }
  runState.statement.unit = unit;
  return unit;
}

void enterWriteMode(Unit& unit) {
  // The file is cut at the first byte no read has consumed, so that what was
  // read stays and everything after it is discarded.
  const int32_t consumed = unit.input.readPosition;
  const int32_t logicalPosition = unit.bytePosition - (unit.input.validLength - consumed);
  unit.writeMode = true;
  const platform::Failure cut = platform::setLength(unit.handle, logicalPosition);
  if (cut != platform::Failure::none) {
    // A unit connected for reading only can never be written, whatever the
    // system gives as the reason. Any other failed cut is reported too: the old
    // content would stay behind the new output.
    failWrite(unit, unit.access == platform::Access::readOnly ? platform::Failure::accessDenied : cut);
  }
  // The consumed bytes of the block stay in the buffer as output and are
  // written again at their own place.
  const int32_t writePosition = logicalPosition - consumed;
  // The system's position is the byte position; it moves only when bytes that
  // were read but not consumed lie behind it.
  if (writePosition != unit.bytePosition) {
    const platform::Failure moved = platform::seekTo(unit.handle, writePosition);
    if (moved != platform::Failure::none) failWrite(unit, moved);
  }
  unit.bytePosition = writePosition;
  unit.bufferFill = consumed;
  emptyInputBlock(unit);
}

void dropConsoleRemains(Unit& console) {
  console.bufferFill = 0;
  console.endOfFile = false;
  if (runState.units.consoleShared) emptyInputBlock(console);
}

void closeUnit(Unit& unit) {
  // Buffered output to the system, then the console's open line ended.
  const bool console = isConsoleUnit(&unit);
  if ((unit.mode == UnitMode::plainFile && unit.writeMode) ||
      (unit.mode == UnitMode::lineControlled && unit.lineOpen)) {
    flushUnit(unit);
    unit.writeMode = false;
    if (unit.lineOpen) {
      unit.lineOpen = false;
      writeConsoleLineEnd(unit);
    }
  }
  if (console) return;  // the standard handles stay open, the records are static
  // The slot is emptied before anything is freed, so that a second closing
  // never meets the unit again.
  for (UnitSlot& slot : runState.units.slots) {
    if (slot.unit == &unit) slot = UnitSlot{kEmptySlot, nullptr};
  }
  // A failed close may have lost bytes the system had taken; it is reported, and
  // the unit's memory is left to the end of the process, which follows at once.
  const platform::Failure closed = platform::closeHandle(unit.handle);
  if (closed != platform::Failure::none) failWrite(unit, closed);
  releaseUnit(&unit);
}

void closeAllUnits() {
  // A failure while flushing is reported as closing, with the unit's name.
  beginStatement(StatementKind::closing, nullptr);
  UnitTable& unitTable = runState.units;
  // The files in slot order (unit 1, then unit 3), before the console, so that
  // the report reaches its file before the last line reaches the screen.
  for (int32_t slot = 1; slot < kUnitSlots; ++slot) {
    Unit* unit = unitTable.slots[slot].unit;
    if (unit == nullptr) continue;
    runState.statement.unit = unit;
    closeUnit(*unit);
  }
  // The console that serves output.
  Unit* console = unitTable.consoleOutput;
  if (console == nullptr) return;
  if (unitTable.consoleShared) console->handle = platform::kStandardOutput;
  runState.statement.unit = console;
  closeUnit(*console);
}

}  // namespace recio
