// The run-time error and floating-point error ends: one report on standard
// error, written straight to its handle (never through a unit, so that it still
// reaches the user when the console itself has failed), then every unit closed.
#include "recio/run_error.h"

#include "platform/platform.h"
#include "recio/editing.h"
#include "recio/run_state.h"
#include "recio/unit.h"

namespace recio {

namespace {

// A reference into the static run state, so it still names the current statement after the state
// is reset by assignment.
StatementContext& statementContext = runState.statement;

// Each text opens the parenthesis that raiseRunError closes after the name. With no statement
// under way the number is followed by the bare parenthesis.
const char* kindText(StatementKind kind) {
  switch (kind) {
    case StatementKind::open:
      return ": OPEN(";
    case StatementKind::output:
      return ": WRITE(";
    case StatementKind::input:
      return ": READ(";
    case StatementKind::closing:
      return ": CLOSE(";
    case StatementKind::none:
      break;
  }
  return "(";
}

// A kind without a text, such as 9, gives the empty string, and the report then ends its line
// after the colon and blank.
const char* faultText(int32_t kind) {
  switch (kind) {
    case 1: return "invalid";
    case 2: return "denormal";
    case 3: return "divide by 0";
    case 4: return "overflow";
    case 5: return "underflow";
    case 6: return "inexact";
    case 7: return "unemulated";
    case 8: return "square root";
    case 10: return "stack overflow";
    case 11: return "stack underflow";
    case 12: return "explicitly generated";
    default: return "";
  }
}

}  // namespace

void ReportText::add(const char* text, int32_t count) {
  // Both bounds are tested before each byte, so a long name or message is cut at the capacity and
  // the parts added after it are dropped without harm to the buffer.
  for (int32_t at = 0; at < count && length < kReportCapacity; ++at) bytes[length++] = static_cast<uint8_t>(text[at]);
}

void ReportText::add(const char* text) {
  while (*text != '\0' && length < kReportCapacity) bytes[length++] = static_cast<uint8_t>(*text++);
}

void ReportText::addNumber(int32_t number) {
  const IntegerText edited = editInteger(number);
  add(edited.text, edited.length);
}

void writeReport(const ReportText& report) {
  // A report that cannot be written has nowhere else to go; the exit code still tells.
  (void)platform::writeBytes(platform::kStandardError, report.bytes, report.length);
}

// The empty string, not a null pointer, marks an unknown number; raiseRunError tests its first
// byte to choose the form of the report.
const char* runErrorMessage(int32_t number) {
  switch (number) {
    case kErrorIntegerTooLarge: return "Integer value too large for a 32-bit integer";
    case kErrorNotAnInteger: return "Character that cannot be part of an integer";
    case kErrorRealWithoutField: return "Real value without a fixed-point field to take it";
    case kErrorIntegerWithoutField: return "Integer value without an integer field to take it";
    case kErrorSecondRadixMark: return "Second radix mark # in an integer";
    case kErrorRadixOutOfRange: return "Radix of an integer outside the range 2 to 36";
    case kErrorTypedLineTooLong: return "Typed line too long for the console buffer";
    case kErrorInvalidAccess: return "File cannot be opened for the access asked for";
    case kErrorAccessDenied: return "Access to the file denied";
    case kErrorFileNotFound: return "File not found";
    case kErrorTooManyOpenFiles: return "Too many open files";
    case kErrorNoFreeUnit: return "No free unit left to connect the file to";
    case kErrorWriteRefused: return "Write refused by the system";
    case kErrorDiskFull: return "Disk full";
    case kErrorReadFailed: return "Read failed";
    case kErrorEndOfFile: return "End of file met before all values were read";
    case kErrorZeroRepeat: return "Repeat count of zero in free-form input";
    case kErrorSecondRepeat: return "Second repeat count in one free-form value";
    case kErrorQuotedValue: return "Quoted or parenthesised value where an integer is expected";
    case kErrorLiteralInInput: return "Literal text in an input layout";
    case kErrorNoMemory: return "Not enough memory to connect the file";
    default: return "";
  }
}

// The flag is set before the report is composed and before any unit is closed. A failure that
// comes up during the closing therefore finds it set, and the first exit code is kept.
bool takeReport(int32_t exitCode) {
  ReportState& report = runState.report;
  if (report.written) return false;
  report.written = true;
  report.exitCode = exitCode;
  return true;
}

int32_t exitCodeOfReport() { return runState.report.exitCode; }

// Can be entered again from within closeAllUnits, when a close fails and raiseRunError ends the
// run from there. The hook is called only after the units are closed, and the process end stands
// behind it for a run without a hook.
void finishRun(int32_t code) {
  closeAllUnits();
  if (runState.endOfRun != nullptr) runState.endOfRun(code);
  platform::endProcess(code);
}

void raiseRunError(int32_t number) {
  // Also when the report has been written already: closing the console again
  // must not meet the bytes that failed.
  Unit* unit = statementContext.unit;
  if (isConsoleUnit(unit)) dropConsoleRemains(*unit);
  // A failure while closing after the run's report: the units left are closed
  // without a second report, and the first end's code stands.
  if (!takeReport(1)) finishRun(exitCodeOfReport());

  ReportText report{};
  report.add("\r\nrun-time error F");
  report.addNumber(number);
  report.add(kindText(statementContext.kind));
  // During an open the name comes from the statement context, not from a unit. beginStatement
  // clears that name, so a failure before it is set leaves the parentheses empty.
  if (statementContext.kind == StatementKind::open) {
    if (statementContext.openName != nullptr) report.add(statementContext.openName, statementContext.openNameLength);
  } else if (unit != nullptr) {
    report.add(unit->name, unit->nameLength);
  }
  const char* message = runErrorMessage(number);
  if (*message == '\0') {
    report.add(")\r\n\r\n");
  } else {
    report.add(")\r\n- ");
    report.add(message);
    report.add("\r\n");
  }
  writeReport(report);
  finishRun(1);
}

// The exit code is 128 plus the kind: an overflow, kind 4, reports M6104 and ends with 132. Unlike
// raiseRunError it names neither statement nor unit and leaves the console's remains alone.
void raiseFloatingPointError(int32_t kind) {
  if (!takeReport(128 + kind)) finishRun(exitCodeOfReport());
  ReportText report{};
  report.add("\r\nrun-time error M61");
  // Keeps the number at exactly two digits: 4 is shown as 04, 12 as 12, and a negative kind as 00.
  // The exit code still uses the kind as given.
  const int32_t shown = kind >= 0 ? kind % 100 : 0;
  const char twoDigits[2] = {static_cast<char>('0' + shown / 10), static_cast<char>('0' + shown % 10)};
  report.add(twoDigits, 2);
  report.add(": MATH\r\n- floating-point error: ");
  report.add(faultText(kind));
  report.add("\r\n");
  writeReport(report);
  finishRun(128 + kind);
}

}  // namespace recio
