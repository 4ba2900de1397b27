// The state of one run of the record services, in one record: the unit table and
// the console's units, the statement under way in each service, and what the
// ends of the run know. It is static, so it is allocated once, before the run,
// and no statement ever allocates; connected files alone take memory (Unit and
// buffer, at their connect). A fuzz target or a unit test that runs the
// services again in one process starts each run with resetRunState().
#pragma once

#include <cstdint>

#include "recio/input_editing.h"
#include "recio/record_layout.h"
#include "recio/unit.h"

namespace recio {

enum class StatementKind : uint8_t { none, open, output, input, closing };

// What the report of a failure names: the kind of the statement under way, and
// its unit or, during an open, the name being connected.
struct StatementContext {
  StatementKind kind;
  Unit* unit;
  const char* openName;
  int32_t openNameLength;
};

// Every statement, open and close starts here, so that a failure's report
// names what was under way.
void beginStatement(StatementKind kind, Unit* unit);

enum class Waiting : uint8_t { none, integer, real };

// The output statement under way (the record writer's); reset by every beginWrite.
struct WriteStatement {
  Unit* unit;
  LayoutCursor cursor;
  int32_t recordLength;
  int32_t pendingBlanks;
};

// The most values converted ahead in one pass (a draw line has 41).
constexpr int32_t kFieldBatchSize = 64;

// The input statement under way (the record reader's). Its field text
// and the values converted ahead live here, so a statement allocates nothing.
struct ReadStatement {
  Unit* unit;
  bool freeForm;
  LayoutCursor cursor;
  int32_t pendingSkip;  // columns that skips before the next field ask for
  FieldText fieldText;
  // Values of the fields after the last target's, converted ahead from the
  // block with it: batch[aheadNext] to batch[aheadEnd - 1] serve the next
  // targets, in order. The cursor stands at the field of the last of them.
  int32_t aheadNext;
  int32_t aheadEnd;
  int32_t batch[kFieldBatchSize];
};

enum class Separator : uint8_t { blank, comma, slash };

// The free-form statement under way.
struct FreeFormRead {
  Separator lastSeparator;
  uint16_t valueRepeatLeft;  // further targets the last value serves
  FieldText fieldText;       // kept while the value still serves; empty: the null value
  bool endedByLineEnd;       // the value's line has been skipped already
  bool listEnded;            // a slash has ended the list
};

// Whether the run's one report has been written, and the exit code of its end.
struct ReportState {
  bool written;
  int32_t exitCode;
};

struct RunState {
  UnitTable units;
  // The console lives for the whole run, so its records and buffers are here;
  // only connected files take memory.
  Unit consoleUnits[2];
  uint8_t consoleBuffers[2][kConsoleBufferSize];
  // The trimmed name of the connect under way, named by its failure report.
  char connectName[kMaxNameLength + 1];
  StatementContext statement;
  ReportState report;
  WriteStatement writing;
  ReadStatement reading;
  FreeFormRead freeForm;
  // Where an end of the run goes once every unit is closed: nowhere but the end
  // of the process (null), or back to a fuzz target that runs one input after
  // the other in one process. It must not return.
  void (*endOfRun)(int32_t exitCode);
};

extern constinit RunState runState;

// Everything as at the start of a process: no unit, no statement, no report.
// Units still connected are forgotten, not closed.
void resetRunState();

}  // namespace recio
