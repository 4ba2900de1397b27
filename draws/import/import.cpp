#include "draws/import/import.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "draws/draws_format.h"
#include "draws/exit_codes.h"
#include "draws/import_limits.h"
#include "draws/import/import_options.h"
#include "draws/import/import_state.h"
#include "draws/input_file.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "draws/publish.h"
#include "draws/shown_text.h"
#include "platform/encoding.h"
#include "platform/named_files.h"

namespace draws {

namespace {

using importing::Import;
using importing::kReportName;
using importing::Outcome;
using importing::printSummary;

int usageError(const std::string& text) {
  printError("lottery-draws: %s\n", text.c_str());
  return kExitUsage;
}

// A usage error of the command line points to import's own help.
void pointToHelp() { printError(_("Try 'lottery-draws%s --help' for more information.\n"), " import"); }

int optionError(const std::string& text) {
  usageError(text);
  pointToHelp();
  return kExitUsage;
}

// The order of the file: newest first, by the dates, else by the draw numbers,
// else as the user says the source runs.
std::vector<uint32_t> orderOfDraws(const Import& import, bool byDate, bool byNumber) {
  const size_t count = import.drawNumbers.size();
  std::vector<uint32_t> order(count);
  for (uint32_t at = 0; at < count; ++at) order[at] = at;
  if (byDate || byNumber) {
    // Draws of one day in the source's own direction: the later line is the
    // later draw where the source runs oldest first.
    const bool risingSource = byDate ? import.dates.front() < import.dates.back()
                                     : import.drawNumbers.front() < import.drawNumbers.back();
    const auto newer = [&](uint32_t a, uint32_t b) {
      if (byDate && import.dates[a] != import.dates[b]) return import.dates[a] > import.dates[b];
      if (byNumber && import.drawNumbers[a] != import.drawNumbers[b]) {
        return import.drawNumbers[a] > import.drawNumbers[b];
      }
      return risingSource ? a > b : a < b;
    };
    // Histories come newest or oldest first: the source's order, or that
    // turned round, needs no sorting.
    if (risingSource) std::reverse(order.begin(), order.end());
    if (!std::is_sorted(order.begin(), order.end(), newer)) std::sort(order.begin(), order.end(), newer);
  } else if (import.options->oldestFirst) {
    std::reverse(order.begin(), order.end());
  }
  return order;
}

// lottery-digits needs its report file there already: an empty one is made
// where none is. Returns whether one was made.
bool makeReportFile(const std::string& output) {
  // Beside the output, in the folder part of its path as it was given.
  const std::string report = output.substr(0, platform::fileNameStart(output.c_str())) + kReportName;
  if (platform::nameExists(report.c_str())) return false;
  // Made here or not at all, never an existing file reused.
  std::FILE* made = platform::createNewStream(report.c_str());
  if (made == nullptr) return false;
  return std::fclose(made) == 0;
}

bool scanRow(void* context, const SourceRow& row) { return static_cast<Import*>(context)->scan(row); }
bool takeRow(void* context, const SourceRow& row) { return static_cast<Import*>(context)->take(row); }

// The first reading's refusals: a source that cannot be read, or not as text,
// or whose separator cannot be told. kExitSuccess where there is none.
int refusalOfReading(const Import& import, const SourceReading& reading) {
  const ImportOptions& options = *import.options;
  const char* const name = import.sourceName.c_str();
  if (reading.outOfMemory) return usageError(_("out of memory"));
  if (reading.readFailed) return usageError(formatText(_("cannot read %s: %s"), name, std::strerror(reading.error)));
  if (reading.copyFailed) {
    return usageError(
        formatText(_("cannot keep a copy of %s to read it twice: %s"), name, std::strerror(reading.error)));
  }
  if (reading.utf16Mark) {
    printError(
                 _("lottery-draws: %s starts with the byte order mark of UTF-16 text; give --encoding UTF-16\n"),
                 name);
    return kExitProblems;
  }
  if (reading.rival != 0) {
    printError(
                 _("lottery-draws: %s: the fields may be separated by %s or by %s, and the first lines cannot tell "
                   "which; name the separator with --delimiter\n"),
                 name, showByte(static_cast<uint8_t>(reading.separator)).c_str(),
                 showByte(static_cast<uint8_t>(reading.rival)).c_str());
    return kExitProblems;
  }
  if (reading.longRowLine > 0) {
    printError(_("%s:%lld: a row longer than %zu KiB; no history has rows so long, and it is not read\n"),
                 name, static_cast<long long>(reading.longRowLine), kLongestRow / 1024);
    printError(_("lottery-draws: %s refused; %s is not written\n"), name, import.outputName.c_str());
    return kExitProblems;
  }
  if (reading.badByteLine > 0) {
    printError(_("%s:%lld: the byte %s is not %s text\n"), name,
                 static_cast<long long>(reading.badByteLine), showByte(reading.badByte).c_str(),
                 shownText(options.encoding).c_str());
    printError(_("lottery-draws: %s refused; %s is not written\n"), name, import.outputName.c_str());
    return kExitProblems;
  }
  // Text that is not UTF-8 would be shown garbled, and names and dates would
  // not match: the encoding must be named.
  if (import.notUtf8Line > 0) {
    printError(
                 _("%s:%lld: the byte %s is not UTF-8 text; name the source's encoding, for instance "
                   "--encoding CP1251\n"),
                 name, static_cast<long long>(import.notUtf8Line), showByte(import.notUtf8Byte).c_str());
    printError(_("lottery-draws: %s refused; %s is not written\n"), name, import.outputName.c_str());
    return kExitProblems;
  }
  return kExitSuccess;
}

int takeAgain(Import& import, std::FILE* file, std::FILE* copy, SourceOptions sourceOptions,
              const SourceReading& reading);
int finishImport(Import& import);

// The source is read once to learn its shape and keep its draw rows as
// records, from which the draws are then taken; where the records cannot give
// them, it is read again, so that its rows are never held. What can be read
// only once (standard input) is copied as it is read, to an unnamed file the
// system removes.
int importFrom(Import& import, std::FILE* file, bool readOnce) {
  const ImportOptions& options = *import.options;
  SourceOptions sourceOptions;
  if (!options.encoding.empty()) sourceOptions.encoding = options.encoding.c_str();
  char separator = 0;
  if (!options.delimiter.empty()) readSeparator(options.delimiter, separator);
  sourceOptions.separator = separator;
  const char* const name = import.sourceName.c_str();
  std::FILE* copy = nullptr;
  if (readOnce) {
    copy = std::tmpfile();
    if (copy == nullptr) {
      return usageError(formatText(_("cannot keep a copy of %s to read it twice: %s"), name, std::strerror(errno)));
    }
    sourceOptions.copyTo = copy;
  }
  struct Closing {
    std::FILE* file;
    ~Closing() {
      if (file != nullptr) std::fclose(file);
    }
  } closing{copy};
  const SourceReading reading = readDelimitedSource(file, scanRow, &import, sourceOptions);
  import.separator = reading.separator;
  const int refused = refusalOfReading(import, reading);
  if (refused != kExitSuccess) return refused;
  if (import.firstDraw == Import::kNoRow) {
    printError(_("lottery-draws: %s holds no draws; %s is not written\n"), name, import.outputName.c_str());
    return kExitProblems;
  }
  import.findHeader();
  Outcome outcome = import.chooseColumns();
  if (outcome == Outcome::fine) outcome = import.chooseDateOrder();
  if (outcome == Outcome::usage) {
    pointToHelp();
    return kExitUsage;
  }
  if (outcome == Outcome::refused) return kExitProblems;
  if (!import.recording || !import.takeRecorded()) {
    import.forgetDraws();
    import.stopRecording();
    const int code = takeAgain(import, file, copy, sourceOptions, reading);
    if (code != kExitSuccess) return code;
  }
  import.stopRecording();
  return finishImport(import);
}

// The draws taken by a second reading of the source.
int takeAgain(Import& import, std::FILE* file, std::FILE* copy, SourceOptions sourceOptions,
              const SourceReading& reading) {
  const char* const name = import.sourceName.c_str();
  // The same bytes read again give the same rows; a source that changed in between is not read as it was.
  std::FILE* const again = copy != nullptr ? copy : file;
  if (std::fseek(again, 0, SEEK_SET) != 0) {
    return usageError(formatText(_("cannot read %s again: %s"), name, std::strerror(errno)));
  }
  sourceOptions.copyTo = nullptr;
  const SourceReading second = readDelimitedSource(again, takeRow, &import, sourceOptions);
  if (second.outOfMemory) return usageError(_("out of memory"));
  if (second.readFailed || second.copyFailed) {
    return usageError(formatText(_("cannot read %s: %s"), name, std::strerror(second.error)));
  }
  if (import.rowsTaken != import.rows || second.longRowLine > 0 || second.badByteLine > 0 || second.rival != 0 ||
      second.separator != reading.separator) {
    return usageError(formatText(_("%s changed while it was read"), name));
  }
  return kExitSuccess;
}

// The draws judged as a whole, written, and the summary printed.
int finishImport(Import& import) {
  const ImportOptions& options = *import.options;
  const char* const name = import.sourceName.c_str();

  const bool byDate = import.shape.dateColumn >= 0;
  const bool byNumber = import.shape.drawColumn >= 0;
  if (import.problems.messages.empty() && !import.drawNumbers.empty() && !byDate && !byNumber &&
      !options.newestFirst && !options.oldestFirst) {
    printError(
                 _("lottery-draws: %s has neither dates nor draw numbers, so the order of its draws cannot be "
                   "told: give --newest-first or --oldest-first\n"),
                 name);
    return kExitProblems;
  }
  std::vector<uint32_t> order;
  if (!import.drawNumbers.empty()) order = orderOfDraws(import, byDate, byNumber);
  if (byNumber) {
    // Repeats judged on the whole numbers, never on the four digits the file keeps.
    std::vector<uint32_t> byValue = order;
    std::stable_sort(byValue.begin(), byValue.end(), [&](uint32_t a, uint32_t b) {
      return import.drawNumbers[a] != import.drawNumbers[b] ? import.drawNumbers[a] < import.drawNumbers[b]
                                                            : import.lines[a] < import.lines[b];
    });
    for (size_t at = 1; at < byValue.size(); ++at) {
      const uint32_t earlier = byValue[at - 1];
      const uint32_t later = byValue[at];
      if (import.drawNumbers[earlier] != import.drawNumbers[later]) continue;
      import.badLine(import.lines[later], LineProblem::drawAgain,
                     formatText(_("draw %llu again; it is on line %lld already"),
                                static_cast<unsigned long long>(import.drawNumbers[later]),
                                static_cast<long long>(import.lines[earlier])));
    }
  } else {
    // Numbered from 1 for the oldest.
    for (size_t at = 0; at < order.size(); ++at) import.drawNumbers[order[at]] = order.size() - at;
  }
  if (!import.problems.messages.empty()) {
    import.printProblems();
    printError(_("lottery-draws: %s refused; %s is not written\n"), name, import.outputName.c_str());
    return kExitProblems;
  }

  const DrawsToWrite draws{import.numbers, import.pool, &import.drawNumbers, &import.drawn, &order,
                           byDate ? &import.dates : nullptr};
  const WriteResult written = writeDrawsFile(options.output, draws, options.force);
  if (written.outcome != WriteOutcome::written) return usageError(describeWriteResult(import.outputName, written));
  const bool reportMade = makeReportFile(options.output);

  printSummary(import, order, reportMade);
  return kExitSuccess;
}

}  // namespace

int runImport(const ImportOptions& options) {
  Import import{};
  import.options = &options;
  if (!readCount(options.numbers, 1, kMostNumbersPerDraw, import.numbers)) {
    return optionError(formatText(_("--numbers must be a number from 1 to %d, not \"%s\""), kMostNumbersPerDraw,
                                 shownText(options.numbers).c_str()));
  }
  if (!readCount(options.pool, import.numbers, kLargestPoolImported, import.pool)) {
    return optionError(formatText(_("--pool must be a number from %d (the numbers per draw) to %d, not \"%s\""),
                                 import.numbers, kLargestPoolImported, shownText(options.pool).c_str()));
  }
  std::string item;
  ColumnRef column;
  if (!options.drawColumn.empty()) {
    const ColumnFault fault = parseColumn(options.drawColumn, column);
    if (fault != ColumnFault::none) return optionError(columnFault("--draw-column", fault, options.drawColumn));
    import.drawRef.push_back(column);
  }
  if (!options.dateColumn.empty()) {
    const ColumnFault fault = parseColumn(options.dateColumn, column);
    if (fault != ColumnFault::none) return optionError(columnFault("--date-column", fault, options.dateColumn));
    import.dateRef.push_back(column);
  }
  if (!options.numberColumns.empty()) {
    const ColumnFault fault = parseColumnList(options.numberColumns, import.numberRefs, item);
    if (fault != ColumnFault::none) return optionError(columnFault("--number-columns", fault, item));
  }
  if (options.dateOrder == "dmy") {
    import.dateOrder = DateOrder::dayFirst;
  } else if (options.dateOrder == "mdy") {
    import.dateOrder = DateOrder::monthFirst;
  } else if (!options.dateOrder.empty()) {
    return optionError(formatText(_("--date-order is dmy (the day first) or mdy (the month first), not \"%s\""),
                                 shownText(options.dateOrder).c_str()));
  }
  if (options.newestFirst && options.oldestFirst) {
    return optionError(_("--newest-first and --oldest-first cannot both be given"));
  }
  char separator = 0;
  if (!options.delimiter.empty() && !readSeparator(options.delimiter, separator)) {
    return optionError(formatText(_("--delimiter is one character, such as , ; | or tab, not \"%s\""),
                                 shownText(options.delimiter).c_str()));
  }
  if (!options.encoding.empty() && !platform::knowsEncoding(options.encoding.c_str())) {
    return optionError(
        formatText(_("--encoding: no encoding named \"%s\" is known here"), shownText(options.encoding).c_str()));
  }

  // File names as the messages show them: a name may hold control characters too.
  import.outputName = shownName(options.output);
  const WriteResult looked = lookAtOutput(options.output, options.force);
  if (looked.outcome != WriteOutcome::written) return usageError(describeWriteResult(import.outputName, looked));
  const bool standardInput = options.source == "-";
  import.sourceName = standardInput ? std::string(_("standard input")) : shownName(options.source);
  InputFile source = openInput(options.source, true);
  if (source.file == nullptr) return usageError(source.refusal);
  int code = kExitUsage;
  try {
    // A pipe named as the source (/dev/stdin, say) can be read once only, as standard input.
    const bool readOnce = standardInput || std::fseek(source.file, 0, SEEK_CUR) != 0;
    code = importFrom(import, source.file, readOnce);
  } catch (const std::bad_alloc&) {
    code = usageError(_("out of memory"));
  }
  closeInput(source);
  return code;
}

}  // namespace draws
