// The transfer statements: the public face of the record services, and the only
// recio header that the statistics and the programs' mains include. A statement
// is a begin call, any number of item calls and an end call, all on one unit.
// Nothing here returns a status: a transfer that fails ends the run inside the
// services, with its numbered report and exit code.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace recio {

// A record layout in its stored form (recio/record_layout.h): a constant byte
// sequence of items, built by layouts/layout_builder.h.
struct RecordLayout {
  const uint8_t* bytes;  // nullptr: no layout (the free-form keyboard read)
  int32_t length;
};

constexpr RecordLayout kFreeForm{nullptr, 0};

// Starts the run, before the first statement: the process is prepared (a vanished
// reader or a size limit comes back as a failed write) and the console unit made.
void startRun();

// For a fuzz target that runs one input after the other in one process: the
// services as at the start of a process (units still connected are forgotten,
// not closed), with every end of the run coming back to endOfRun, which must
// not return, instead of ending the process.
void restartServices(void (*endOfRun)(int32_t exitCode));

// Texts written outside any statement, by a program that answers its options
// instead of running: a text for a person on standard output (code page 866,
// shown in the locale's characters where the screen takes them), a message's
// bytes on standard error. False when the text could not be written.
bool showText(const uint8_t* bytes, int32_t length);
bool reportText(const uint8_t* bytes, int32_t length);

// The console `*`, or a numbered unit.
struct UnitDesignator {
  bool console;
  int16_t number;
};

constexpr UnitDesignator kConsole{true, 0};
constexpr UnitDesignator unitNumbered(int16_t number) { return {false, number}; }

enum class OutputKind : uint8_t { integer, integerArray, realArray };

// One output list item: a single integer (converts implicitly, so a list reads
// {drawCount, numbersPerDraw, poolSize}), or an array with its element count.
struct OutputItem {
  OutputKind kind;
  int32_t value;
  const int32_t* integers;
  const float* reals;
  int32_t count;

  constexpr OutputItem(int32_t single)
      : kind(OutputKind::integer), value(single), integers(nullptr), reals(nullptr), count(1) {}
  constexpr OutputItem(OutputKind arrayKind, const int32_t* ints, const float* floats, int32_t n)
      : kind(arrayKind), value(0), integers(ints), reals(floats), count(n) {}
};

constexpr OutputItem integerArray(const int32_t* values, int32_t count) {
  return OutputItem(OutputKind::integerArray, values, nullptr, count);
}
constexpr OutputItem realArray(const float* values, int32_t count) {
  return OutputItem(OutputKind::realArray, nullptr, values, count);
}

using OutputList = std::initializer_list<OutputItem>;
using TargetList = std::initializer_list<int32_t*>;

// What the run does with a connected file, and so who else may have it while it
// is connected: a file that is read, other readers; a file that is written,
// nobody (a second run, or this run under another name, is refused at its
// connect).
enum class FileUse : uint8_t { read, written };

// Connects a unit number to an existing file in the current directory; the name
// is not terminated.
void connectUnit(int16_t unitNumber, const char* name, int32_t nameLength, FileUse use = FileUse::read);

void beginWrite(UnitDesignator unit, const RecordLayout& layout, OutputList items = {});
void writeItem(const OutputItem& item);
void endWrite();

// kFreeForm as the layout makes the free-form read of the keyboard.
void beginRead(UnitDesignator unit, const RecordLayout& layout, TargetList targets = {});
void readItem(int32_t* target);
void endRead();

// The normal end: the stop message, every unit closed, exit code 0.
[[noreturn]] void stopRun();

// Ends the run for a value above a table limit: a one-line message naming the
// value and the limit on standard error, every unit closed, exit code 1.
[[noreturn]] void refuseValue(const char* what, int32_t value, int32_t limit);

// The single-precision number nearest to dividend / divisor. A quotient with no
// finite value (0 / 0, x / 0, beyond the single-precision range) is the
// floating-point fault it is, and ends the run with its report.
float checkedQuotient(double dividend, double divisor);

}  // namespace recio
