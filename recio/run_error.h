// The ends of the run: the normal stop, a run-time error, a floating-point error
// and the refusal of a value beyond a table limit. Every one reports once,
// closes every unit and ends the process with its code; none returns.
#pragma once

#include <cstdint>

#include "recio/error_numbers.h"

namespace recio {

// Floating-point error kinds: the program's quotients meet only these three.
// The report knows the text of every kind from 1 to 12, so that a fault of
// another kind, met after a change of the arithmetic, is still reported by name.
constexpr int32_t kFaultInvalid = 1;
constexpr int32_t kFaultDivideByZero = 3;
constexpr int32_t kFaultOverflow = 4;

// The one-line message of a run-time error number ("" for a number it does not know).
const char* runErrorMessage(int32_t number);

[[noreturn]] void raiseRunError(int32_t number);
[[noreturn]] void raiseFloatingPointError(int32_t kind);

// The last step of every end: every unit closed, then the process ended with the
// code. A failure while closing comes back through raiseRunError, which reports
// it unless the run has already written its report, and ends the same way.
[[noreturn]] void finishRun(int32_t code);

// Taken by the end that writes the run's one report (a run-time error, a
// floating-point error or a refused value). False when a report has already been
// written: a later failure, met while closing, then ends the run with exitCodeOfReport.
bool takeReport(int32_t exitCode);
int32_t exitCodeOfReport();

// A report is composed here and written with one call; every part is bounded,
// and a part that would not fit is cut rather than written past the end.
constexpr int32_t kReportCapacity = 512;

struct ReportText {
  uint8_t bytes[kReportCapacity];
  int32_t length;

  void add(const char* text, int32_t count);
  void add(const char* text);  // NUL-terminated
  void addNumber(int32_t number);
};

// Writes the report to standard error, straight to its handle: never through a
// unit, so that it still reaches the user when the console itself has failed.
void writeReport(const ReportText& report);

}  // namespace recio
