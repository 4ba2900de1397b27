// The ends that the statistics call: the normal stop, the refusal of a value
// beyond a table limit, and the quotient that ends the run when it has no
// finite value.
#include <cmath>

#include "platform/platform.h"
#include "recio/run_error.h"
#include "recio/run_state.h"
#include "recio/statements.h"
#include "recio/unit.h"
#include "recio/writer.h"

namespace recio {

namespace {

constexpr char kStopMessage[] = "Stop - Program terminated.\r\n";

// The smallest magnitude that rounds to infinity in single precision: halfway
// between the largest float and 2^128.
constexpr double kSingleOverflowEdge = 0x1.ffffffp+127;

}  // namespace

void stopRun() {
  Unit* console = findUnit(kConsole, Direction::output);
  // A stop message that cannot be shown is a failed write on the console.
  beginStatement(StatementKind::output, console);
  endConsoleLine(*console);
  const platform::Failure failure = platform::writeBytes(
      platform::kStandardOutput, reinterpret_cast<const uint8_t*>(kStopMessage), sizeof kStopMessage - 1);
  if (failure != platform::Failure::none) failWrite(*console, failure);
  finishRun(0);
}

void refuseValue(const char* what, int32_t value, int32_t limit) {
  if (!takeReport(1)) finishRun(exitCodeOfReport());
  // The statistics refuse only values above their tables' limits.
  ReportText report{};
  report.add(what);
  report.add(" ");
  report.addNumber(value);
  report.add(" is above the limit of ");
  report.addNumber(limit);
  report.add("\r\n");
  writeReport(report);
  finishRun(1);
}

float checkedQuotient(double dividend, double divisor) {
  // The faults are found before they happen: a division by zero, and a double
  // beyond the float range converted to float, are not left to the arithmetic.
  if (std::isnan(dividend) || std::isnan(divisor)) raiseFloatingPointError(kFaultInvalid);
  if (divisor == 0.0) raiseFloatingPointError(dividend == 0.0 ? kFaultInvalid : kFaultDivideByZero);
  if (std::isinf(dividend) && std::isinf(divisor)) raiseFloatingPointError(kFaultInvalid);
  const double quotient = dividend / divisor;
  if (!(std::fabs(quotient) < kSingleOverflowEdge)) raiseFloatingPointError(kFaultOverflow);
  return static_cast<float>(quotient);
}

}  // namespace recio
