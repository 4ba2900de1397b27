#include "draws/import/import.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>

#include "draws/draws_format.h"
#include "draws/exit_codes.h"
#include "draws/import_limits.h"
#include "draws/import/import_options.h"
#include "draws/import/import_state.h"
#include "draws/import/source_copy.h"
#include "draws/input_file.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "draws/publish.h"
#include "draws/shown_text.h"
#include "platform/encoding.h"
#include "platform/named_files.h"
#include "platform/tool_files.h"

namespace draws {

namespace {

using importing::DrawOrder;
using importing::DrawTaking;
using importing::FirstReading;
using importing::Outcome;
using importing::Records;
using importing::Request;
using importing::Shape;
using importing::Survey;
using importing::TakenDraws;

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

// lottery-digits needs its report file there already: an empty one is made
// where none is. Returns whether one was made.
bool makeReportFile(const std::string& output) {
  // Beside the output, in the folder part of its path as it was given.
  const std::string report = output.substr(0, platform::fileNameStart(output.c_str())) + kReportFileName;
  if (platform::nameExists(report.c_str())) return false;
  // Made here or not at all, never an existing file reused.
  std::FILE* made = platform::createNewStream(report.c_str());
  if (made == nullptr) return false;
  return platform::closeStream(made);
}

bool scanRow(void* context, const SourceRow& row) { return static_cast<FirstReading*>(context)->scan(row); }
bool takeRow(void* context, const SourceRow& row) { return static_cast<DrawTaking*>(context)->take(row); }

// The one-byte encoding the bytes of a field that is not UTF-8 are likeliest
// in. Cyrillic text is all bytes past ASCII, side by side, most of them the
// small letters (0xE0 on in CP1251, 0xC0 to 0xDF in KOI8-R); Latin text has
// one here and there (Müller, £5), as CP1252 writes it.
const char* likelyEncoding(std::string_view bytes) {
  size_t high = 0;
  size_t together = 0;
  size_t fromE0 = 0;
  for (size_t at = 0; at < bytes.size(); ++at) {
    const auto byte = static_cast<uint8_t>(bytes[at]);
    if (byte < 0x80) continue;
    ++high;
    fromE0 += byte >= 0xE0 ? 1 : 0;
    const bool before = at > 0 && static_cast<uint8_t>(bytes[at - 1]) >= 0x80;
    const bool after = at + 1 < bytes.size() && static_cast<uint8_t>(bytes[at + 1]) >= 0x80;
    together += before || after ? 1 : 0;
  }
  if (2 * together <= high) return "CP1252";
  return 2 * fromE0 >= high ? "CP1251" : "KOI8-R";
}

// The first reading's refusals: a source that cannot be read, or not as text,
// or whose separator cannot be told. kExitSuccess where there is none.
int refusalOfReading(const Request& request, const Survey& survey, const SourceReading& reading) {
  const ImportOptions& options = *request.options;
  const char* const name = request.sourceName.c_str();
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
  // Text read in the wrong encoding holds no line end where it should (UTF-8
  // read as UTF-16 is one line of other letters): the encoding is at fault,
  // not the length of a row.
  if (reading.longRowLine == 1 && !options.encoding.empty()) {
    printError(_("lottery-draws: %s does not read as %s text: so read, its first %zu KiB hold no line end; name "
                 "the encoding it is in with --encoding\n"),
               name, shownText(options.encoding).c_str(), kLongestRow / 1024);
    printError(_("lottery-draws: %s refused; %s is not written\n"), name, request.outputName.c_str());
    return kExitProblems;
  }
  if (reading.longRowLine > 0) {
    printError(_("%s:%lld: a row longer than %zu KiB; no history has rows so long, and it is not read\n"),
                 name, static_cast<long long>(reading.longRowLine), kLongestRow / 1024);
    printError(_("lottery-draws: %s refused; %s is not written\n"), name, request.outputName.c_str());
    return kExitProblems;
  }
  if (reading.badByteLine > 0) {
    printError(_("%s:%lld: the byte %s is not %s text\n"), name,
                 static_cast<long long>(reading.badByteLine), showByte(reading.badByte).c_str(),
                 shownText(options.encoding).c_str());
    printError(_("lottery-draws: %s refused; %s is not written\n"), name, request.outputName.c_str());
    return kExitProblems;
  }
  // Text that is not UTF-8 would be shown garbled, and names and dates would
  // not match: the encoding must be named.
  if (survey.notUtf8Line > 0) {
    printError(_("%s:%lld: the byte %s is not UTF-8 text; name the source's encoding, for instance --encoding "
                 "%s\n"),
               name, static_cast<long long>(survey.notUtf8Line), showByte(survey.notUtf8Byte).c_str(),
               likelyEncoding(survey.notUtf8Text));
    printError(_("lottery-draws: %s refused; %s is not written\n"), name, request.outputName.c_str());
    return kExitProblems;
  }
  return kExitSuccess;
}

// The draws taken by a second reading of the source.
int takeAgain(const Request& request, DrawTaking& taking, size_t rows, std::FILE* again,
              SourceOptions sourceOptions, const SourceReading& reading) {
  const char* const name = request.sourceName.c_str();
  // The same bytes read again give the same rows; a source that changed in between is not read as it was.
  if (!platform::rewindStream(again)) {
    return usageError(formatText(_("cannot read %s again: %s"), name, std::strerror(errno)));
  }
  sourceOptions.copy = nullptr;
  const SourceReading second = readDelimitedSource(again, takeRow, &taking, sourceOptions);
  if (second.outOfMemory) return usageError(_("out of memory"));
  if (second.readFailed || second.copyFailed) {
    return usageError(formatText(_("cannot read %s: %s"), name, std::strerror(second.error)));
  }
  if (taking.rowsTaken() != rows || second.longRowLine > 0 || second.badByteLine > 0 || second.rival != 0 ||
      second.separator != reading.separator) {
    return usageError(formatText(_("%s changed while it was read"), name));
  }
  return kExitSuccess;
}

// The draws judged as a whole, written, and the summary printed.
int finishImport(const Request& request, const Survey& survey, const Shape& shape, TakenDraws& draws) {
  const ImportOptions& options = *request.options;
  const char* const name = request.sourceName.c_str();

  const bool byDate = shape.dateColumn >= 0;
  const bool byNumber = shape.drawColumn >= 0;
  DrawOrder order;
  if (!draws.drawNumbers.empty() && orderDraws(request, shape, draws, order) != Outcome::fine) return kExitProblems;
  leaveOutRepeats(request, shape, draws, order);
  if (!byNumber) {
    // Numbered from 1 for the oldest.
    const std::vector<uint32_t>& newestFirst = order.newestFirst;
    for (size_t at = 0; at < newestFirst.size(); ++at) draws.drawNumbers[newestFirst[at]] = newestFirst.size() - at;
  }
  // A game of digits (Pick-3) is not a number lottery: said once, not line by line.
  // Digits are 0 to 9: a pool of ten at most, and nothing above 9 outside it.
  constexpr uint64_t kLargestDigit = 9;
  if (!draws.problems.messages.empty() && draws.anyZero && draws.anyRepeat && request.pool <= 10 &&
      draws.problems.highestOutside <= kLargestDigit) {
    printError(_("lottery-draws: %s holds a game of digits: its numbers start at 0 and repeat within a draw, and "
                 "lottery-digits counts number lotteries, whose numbers start at 1 and differ within a draw\n"),
               name);
    printError(_("lottery-draws: %s refused; %s is not written\n"), name, request.outputName.c_str());
    return kExitProblems;
  }
  if (!draws.problems.messages.empty()) {
    importing::printBadLines(request, draws.problems);
    printError(_("lottery-draws: %s refused; %s is not written\n"), name, request.outputName.c_str());
    return kExitProblems;
  }

  const DrawsToWrite toWrite{request.numbers, request.pool, &draws.drawNumbers, &draws.drawn, &order.newestFirst,
                             byDate ? &draws.dates : nullptr};
  const WriteResult written = writeDrawsFile(options.output, toWrite, options.force);
  if (written.outcome != WriteOutcome::written) return usageError(describeWriteResult(request.outputName, written));
  const bool reportMade = makeReportFile(options.output);

  printSummary(request, survey, shape, draws, order, reportMade);
  return kExitSuccess;
}

// The source is read once to learn its shape and keep its draw rows as
// records, from which the draws are then taken; where the records cannot give
// them, it is read again, so that its rows are never held. What can be read
// only once (standard input) is copied as it is read, to an unnamed file the
// system removes.
int importFrom(const Request& request, std::FILE* file, bool readOnce) {
  const ImportOptions& options = *request.options;
  SourceOptions sourceOptions;
  if (!options.encoding.empty()) sourceOptions.encoding = options.encoding.c_str();
  char separator = 0;
  if (!options.delimiter.empty()) readSeparator(options.delimiter, separator);
  sourceOptions.separator = separator;
  const char* const name = request.sourceName.c_str();
  // What can be read only once is kept as it is read, to be read again.
  SourceCopy copy;
  if (readOnce) {
    sourceOptions.copy = keepCopy;
    sourceOptions.copyContext = &copy;
  }
  FirstReading first(request);
  const SourceReading reading = readDelimitedSource(file, scanRow, &first, sourceOptions);
  const int refused = refusalOfReading(request, first.survey(), reading);
  if (refused != kExitSuccess) return refused;
  if (first.survey().firstDraw == Survey::kNoRow) {
    printError(_("lottery-draws: %s holds no draws; %s is not written\n"), name, request.outputName.c_str());
    return kExitProblems;
  }
  Survey survey = first.finish(reading.separator);
  Shape shape;
  const Outcome outcome = chooseShape(request, survey, shape);
  if (outcome == Outcome::usage) {
    pointToHelp();
    return kExitUsage;
  }
  if (outcome == Outcome::refused) return kExitProblems;
  TakenDraws taken;
  if (first.tookDraws(survey, shape, taken)) return finishImport(request, survey, shape, taken);
  DrawTaking taking(request, survey, shape);
  Records& records = first.records();
  if (!records.kept || !taking.takeRecorded(records)) {
    records.stop();
    std::FILE* const again = readOnce ? copy.again() : file;
    if (again == nullptr) {
      return usageError(formatText(_("cannot keep a copy of %s to read it twice: %s"), name, std::strerror(errno)));
    }
    const int code = takeAgain(request, taking, survey.rows, again, sourceOptions, reading);
    if (code != kExitSuccess) return code;
  }
  records.stop();
  return finishImport(request, survey, shape, taking.draws());
}

// The command line's values read into the request; kExitSuccess, or the
// usage error of the first that is wrong.
int readRequest(const ImportOptions& options, Request& request) {
  request.options = &options;
  if (!readCount(options.numbers, 1, kMostNumbersPerDraw, request.numbers)) {
    return optionError(formatText(_("--numbers must be a number from 1 to %d, not \"%s\""), kMostNumbersPerDraw,
                                  shownText(options.numbers).c_str()));
  }
  if (!readCount(options.pool, request.numbers, kLargestPool, request.pool)) {
    return optionError(formatText(_("--pool must be a number from %d (the numbers per draw) to %d, not \"%s\""),
                                  request.numbers, kLargestPool, shownText(options.pool).c_str()));
  }
  std::string item;
  ColumnRef column;
  if (!options.drawColumn.empty()) {
    const ColumnFault fault = parseColumn(options.drawColumn, column);
    if (fault != ColumnFault::none) return optionError(columnFault("--draw-column", fault, options.drawColumn));
    request.drawRef.push_back(column);
  }
  if (!options.dateColumn.empty()) {
    const ColumnFault fault = parseColumn(options.dateColumn, column);
    if (fault != ColumnFault::none) return optionError(columnFault("--date-column", fault, options.dateColumn));
    request.dateRef.push_back(column);
  }
  if (!options.numberColumns.empty()) {
    const ColumnFault fault = parseColumnList(options.numberColumns, request.numberRefs, item);
    if (fault != ColumnFault::none) return optionError(columnFault("--number-columns", fault, item));
  }
  if (options.dateOrder == "dmy") {
    request.dateOrder = DateOrder::dayFirst;
  } else if (options.dateOrder == "mdy") {
    request.dateOrder = DateOrder::monthFirst;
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
  return kExitSuccess;
}

}  // namespace

int runImport(const ImportOptions& options) {
  Request request{};
  const int refused = readRequest(options, request);
  if (refused != kExitSuccess) return refused;

  // File names as the messages show them: a name may hold control characters too.
  request.outputName = shownName(options.output);
  // Replacing the source would lose the very history it is made from: by
  // its name, a hard link or a symbolic link, it is one file.
  if (options.source != "-" && platform::sameFile(options.source.c_str(), options.output.c_str())) {
    return usageError(formatText(_("%s is the source itself; import never replaces its source: name another file "
                                   "with --output"),
                                 request.outputName.c_str()));
  }
  const WriteResult looked = lookAtOutput(options.output, options.force);
  if (looked.outcome != WriteOutcome::written) return usageError(describeWriteResult(request.outputName, looked));
  const bool standardInput = options.source == "-";
  request.sourceName = standardInput ? std::string(_("standard input")) : shownName(options.source);
  InputFile source = openInput(options.source, true);
  if (source.file == nullptr) return usageError(source.refusal);
  int code = kExitUsage;
  try {
    // A pipe named as the source (/dev/stdin, say) can be read once only, as standard input.
    const bool readOnce = standardInput || !platform::canRewind(source.file);
    // How many draws the source may hold is guessed from its size.
    if (!readOnce) request.sourceBytes = platform::streamSize(source.file);
    code = importFrom(request, source.file, readOnce);
  } catch (const std::bad_alloc&) {
    code = usageError(_("out of memory"));
  }
  closeInput(source);
  return code;
}

}  // namespace draws
