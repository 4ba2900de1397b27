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
#include "recio/run_error.h"
#include "recio/unit.h"

namespace recio {

enum class Waiting : uint8_t { none, integer, real };

// The output statement under way (the record writer's); reset by every beginWrite.
struct WriteStatement {
  Unit* unit;
  const uint8_t* layoutCursor;
  int32_t repeatLeft;
  LayoutItem field;
  int32_t recordLength;
  int32_t pendingBlanks;
};

// The items of the last input layout read, decoded once for all its
// statements (the draw statements share one layout; a layout is a constant, so
// its address names it): items[i] is the layout's i-th item, which ends where
// after[i] begins the next. Only the first kInputPlanItems are kept, up to the
// end item; any further item is decoded where it is met. For each item kept,
// ahead[i] says what converting ahead from it meets: the first item from it on
// that is no skip (field; kNotInPlan when the plan does not hold it), the
// columns that the skips before it ask for, and, when that item is an integer
// field narrow enough for the quick conversion, its width and repetitions, so
// that a draw line's conversion looks at no item again.
constexpr int32_t kInputPlanItems = 32;

struct AheadStep {
  int32_t field;
  int32_t skip;
  int32_t width;    // 0: no field the quick conversion takes
  int32_t repeat;   // the item's repeat count, 0 when it has none
  int32_t serving;  // the targets the field serves: repeat, at least 1
};

struct InputPlan {
  const uint8_t* layout;  // the first byte of the layout decoded, or null
  int32_t count;
  LayoutItem items[kInputPlanItems];
  const uint8_t* after[kInputPlanItems];
  AheadStep ahead[kInputPlanItems];
};

constexpr int32_t kNotInPlan = -1;

// The most repetitions of a field converted in one pass (a draw line has 40).
constexpr int32_t kFieldBatchSize = 64;

// The formatted input statement under way (the record reader's). Its field text
// and the values converted ahead live here, so a statement allocates nothing.
struct ReadStatement {
  Unit* unit;
  bool freeForm;
  const uint8_t* layoutCursor;
  int32_t itemIndex;  // the layoutCursor's item in the plan; kNotInPlan when not known
  InputPlan plan;
  LayoutItem itemOutsidePlan;
  int32_t repeatLeft;
  int32_t fieldWidth;
  int32_t pendingSkip;
  FieldText fieldText;
  // Values of the fields' repetitions, converted ahead from the block; the
  // part not yet taken is valuesAhead (recio/statements.h). repeatLeft does not
  // count them.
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
