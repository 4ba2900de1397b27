#include "draws/import.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "draws/check_command.h"
#include "draws/columns.h"
#include "draws/delimited_source.h"
#include "draws/draws_writer.h"
#include "draws/input_file.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "platform/named_files.h"

namespace draws {

namespace {

// What a draws file can hold: twenty two-digit numbers to a line.
constexpr int32_t kMostNumbersPerDraw = 20;
constexpr int32_t kLargestPool = 99;

struct LineMessage {
  int64_t line;
  std::string text;
};

// How the draw number and the numbers are taken from a row.
struct RowShape {
  bool decided;
  bool drawFromColumn;     // the draw number is the field of drawColumn
  bool drawFromFirst;      // the draw number is the first integer of the number columns
  int32_t drawColumn;
  std::vector<int32_t> numberColumns;
  bool allOtherColumns;    // numbers from every column but the draw column
  bool strictColumns;      // a named column holding text is a bad line
};

struct Import {
  const ImportOptions* options;
  std::vector<ColumnRef> drawRef;    // none, or the one column named
  std::vector<ColumnRef> numberRefs;
  bool namesUsed;
  bool firstRowSeen;
  std::vector<std::string> header;
  RowShape shape;
  // The draws, compactly: a million of them fit in a few tens of megabytes.
  std::vector<uint64_t> drawNumbers;
  std::vector<uint8_t> numbers;
  std::vector<int64_t> lines;
  std::vector<LineMessage> messages;  // bad lines, and the note on extra numbers
  bool refused;      // a bad line, or a source of the wrong shape
  bool usageFailed;  // a column named that the header lacks
  bool extraNoted;
  int64_t rows;
  // Reused from row to row.
  std::vector<uint64_t> found;
  std::vector<uint64_t> fieldValues;

  std::string columnLabel(int32_t index) const {
    if (index >= 0 && static_cast<size_t>(index) < header.size() && !trimBlanks(header[index]).empty()) {
      return formatText(_("%d (%s)"), index + 1, std::string(trimBlanks(header[index])).c_str());
    }
    return formatText("%d", index + 1);
  }

  void badLine(int64_t line, std::string text) {
    messages.push_back({line, std::move(text)});
    refused = true;
  }

  bool resolve(const std::vector<ColumnRef>& refs, std::vector<int32_t>& indices) {
    std::string missing;
    if (resolveColumns(refs, header, indices, missing)) return true;
    std::string names;
    for (const std::string& name : header) {
      if (!names.empty()) names += ", ";
      names += std::string(trimBlanks(name));
    }
    printError(_("lottery-draws: %s has no column named \"%s\"; its header names: %s\n"),
                 options->source.c_str(), missing.c_str(), names.c_str());
    usageFailed = true;
    return false;
  }

  // The shape named on the command line, once the header (if any) is known.
  bool shapeFromOptions() {
    if (!drawRef.empty()) {
      std::vector<int32_t> index;
      if (!resolve(drawRef, index)) return false;
      shape.drawFromColumn = true;
      shape.drawColumn = index.front();
    }
    if (!numberRefs.empty()) {
      if (!resolve(numberRefs, shape.numberColumns)) return false;
      shape.strictColumns = true;
    } else {
      shape.allOtherColumns = true;
    }
    shape.decided = true;
    return true;
  }

  // No columns named: the first draw line tells, by how many integers it holds.
  bool shapeFromFirstRow(const SourceRow& row) {
    size_t total = 0;
    std::vector<int32_t> columns;
    std::string foundText;
    for (size_t at = 0; at < row.fields.size(); ++at) {
      if (!integersOf(row.fields[at], fieldValues) || fieldValues.empty()) continue;
      columns.push_back(static_cast<int32_t>(at));
      total += fieldValues.size();
      if (!foundText.empty()) foundText += ", ";
      foundText += columnLabel(static_cast<int32_t>(at));
      if (fieldValues.size() > 1) foundText += formatText(_(": %zu numbers"), fieldValues.size());
    }
    const auto wanted = static_cast<size_t>(options->numbers);
    if (total == wanted + 1 || total == wanted) {
      shape.drawFromFirst = total == wanted + 1;
      shape.numberColumns = columns;
      shape.strictColumns = true;
      shape.decided = true;
      return true;
    }
    if (foundText.empty()) foundText = _("none");
    badLine(row.line,
            formatText(_("the first draw line holds %zu numbers (columns %s), not %d, nor %d with the draw number "
                         "first; name the columns with --draw-column COL and --number-columns COLS"),
                       total, foundText.c_str(), options->numbers, options->numbers + 1));
    return false;
  }

  void badColumn(const SourceRow& row, int32_t index) {
    badLine(row.line, formatText(_("column %s holds \"%s\", not numbers"), columnLabel(index).c_str(),
                                 std::string(trimBlanks(row.fields[index])).c_str()));
  }

  // Gathers the integers of the row's number columns into found; false for a bad line.
  bool gatherNumbers(const SourceRow& row) {
    found.clear();
    const size_t fields = row.fields.size();
    if (shape.allOtherColumns) {
      for (size_t at = 0; at < fields; ++at) {
        if (shape.drawFromColumn && static_cast<int32_t>(at) == shape.drawColumn) continue;
        appendIntegersOf(row.fields[at], found);
      }
      return true;
    }
    for (const int32_t index : shape.numberColumns) {
      // A short row is told by the count of its numbers.
      if (static_cast<size_t>(index) >= fields) continue;
      if (!appendIntegersOf(row.fields[index], found) && shape.strictColumns) {
        badColumn(row, index);
        return false;
      }
    }
    return true;
  }

  // The draw number of a row whose numbers are in found; firstNumber is where
  // the numbers begin in found, past a draw number taken from there.
  bool drawNumberOf(const SourceRow& row, uint64_t& drawNumber, size_t& firstNumber) {
    firstNumber = 0;
    if (shape.drawFromColumn) {
      const std::string_view field =
          static_cast<size_t>(shape.drawColumn) < row.fields.size() ? row.fields[shape.drawColumn] : std::string_view{};
      if (!integersOf(field, fieldValues) || fieldValues.size() != 1) {
        badLine(row.line, formatText(_("the draw number in column %s is \"%s\", not a number"),
                                     columnLabel(shape.drawColumn).c_str(), std::string(trimBlanks(field)).c_str()));
        return false;
      }
      drawNumber = fieldValues.front();
      return true;
    }
    if (shape.drawFromFirst) {
      if (found.empty()) {
        badLine(row.line, _("no draw number and no numbers on this line"));
        return false;
      }
      drawNumber = found.front();
      firstNumber = 1;
      return true;
    }
    drawNumber = static_cast<uint64_t>(rows);
    return true;
  }

  void takeDraw(const SourceRow& row) {
    ++rows;
    if (!gatherNumbers(row)) return;
    uint64_t drawNumber = 0;
    size_t firstNumber = 0;
    if (!drawNumberOf(row, drawNumber, firstNumber)) return;
    const uint64_t* const taken = found.data() + firstNumber;
    const size_t count = found.size() - firstNumber;
    const auto wanted = static_cast<size_t>(options->numbers);
    if (count < wanted) {
      badLine(row.line, formatText(_("%zu numbers on this line, %d needed"), count, options->numbers));
      return;
    }
    if (count > wanted && !extraNoted) {
      extraNoted = true;
      messages.push_back({row.line, formatText(_("note: %zu numbers on this line; the first %d are taken, and "
                                                 "the rest (a bonus ball, say) is left out, here and below"),
                                               count, options->numbers)});
    }
    const auto pool = static_cast<uint64_t>(options->pool);
    bool sound = true;
    // Numbers 1 to 63, and 64 to 99: kept in registers, not read back from memory number by number.
    uint64_t seenLow = 0;
    uint64_t seenHigh = 0;
    uint8_t draw[kMostNumbersPerDraw];
    for (size_t k = 0; k < wanted; ++k) {
      const uint64_t value = taken[k];
      if (value < 1 || value > pool) {
        badLine(row.line, formatText(_("number %llu is outside 1 to %d"), static_cast<unsigned long long>(value),
                                     options->pool));
        sound = false;
        continue;
      }
      const bool high = value >= 64;
      const uint64_t bit = uint64_t{1} << (value % 64);
      if (((high ? seenHigh : seenLow) & bit) != 0) {
        badLine(row.line, formatText(_("number %llu appears twice"), static_cast<unsigned long long>(value)));
        sound = false;
        continue;
      }
      seenHigh |= high ? bit : 0;
      seenLow |= high ? 0 : bit;
      draw[k] = static_cast<uint8_t>(value);
    }
    if (!sound) return;
    drawNumbers.push_back(drawNumber);
    lines.push_back(row.line);
    numbers.insert(numbers.end(), draw, draw + wanted);
  }

  bool take(const SourceRow& row) {
    if (!firstRowSeen) {
      firstRowSeen = true;
      // A first row without a single number is the header; with names given it
      // must be one.
      bool anyInteger = false;
      for (const std::string_view field : row.fields) {
        anyInteger = anyInteger || (integersOf(field, fieldValues) && !fieldValues.empty());
      }
      if (namesUsed || !anyInteger) {
        for (const std::string_view field : row.fields) header.emplace_back(field);
        return drawRef.empty() && numberRefs.empty() ? true : shapeFromOptions();
      }
      if ((!drawRef.empty() || !numberRefs.empty()) && !shapeFromOptions()) return false;
    }
    if (!shape.decided && !shapeFromFirstRow(row)) return false;
    takeDraw(row);
    return true;
  }
};

bool takeRow(void* context, const SourceRow& row) { return static_cast<Import*>(context)->take(row); }

int usageError(const std::string& text) {
  printError("lottery-draws: %s\n", text.c_str());
  return kExitUsage;
}

// The draws in the order of the file: with draw numbers the newest (highest)
// first; without, as the source has them.
std::vector<uint32_t> orderOfDraws(const Import& import, bool byDrawNumber) {
  const std::vector<uint64_t>& drawNumbers = import.drawNumbers;
  std::vector<uint32_t> order(drawNumbers.size());
  for (uint32_t at = 0; at < order.size(); ++at) order[at] = at;
  if (byDrawNumber) {
    // Histories come newest or oldest first: the order is then the source's
    // own, or the source's turned round, and nothing needs sorting.
    if (std::is_sorted(drawNumbers.begin(), drawNumbers.end(), std::greater<>())) {
      // Highest first already, equal draw numbers in the source's order.
    } else if (std::adjacent_find(drawNumbers.begin(), drawNumbers.end(), std::greater_equal<>()) ==
               drawNumbers.end()) {
      std::reverse(order.begin(), order.end());  // strictly rising: no two alike to keep in order
    } else {
      // Sorted on the draw number with the position as the tie-break: the
      // stable order, on keys read without a look-up.
      std::vector<std::pair<uint64_t, uint32_t>> keyed(order.size());
      for (uint32_t at = 0; at < keyed.size(); ++at) keyed[at] = {drawNumbers[at], at};
      std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
      });
      for (uint32_t at = 0; at < keyed.size(); ++at) order[at] = keyed[at].second;
    }
  }
  if (import.options->reverse) std::reverse(order.begin(), order.end());
  return order;
}

}  // namespace

int runImport(const ImportOptions& options) {
  if (options.numbers < 1 || options.numbers > kMostNumbersPerDraw) {
    return usageError(formatText(_("--numbers must be from 1 to %d, not %d"), kMostNumbersPerDraw, options.numbers));
  }
  if (options.pool < options.numbers || options.pool > kLargestPool) {
    return usageError(formatText(_("--pool must be from %d (the numbers per draw) to %d, not %d"), options.numbers,
                                 kLargestPool, options.pool));
  }
  Import import{};
  import.options = &options;
  std::string fault;
  if (!options.drawColumn.empty()) {
    ColumnRef column;
    if (!parseColumn(options.drawColumn, column)) return usageError(_("--draw-column names no column"));
    import.drawRef.push_back(column);
  }
  if (!options.numberColumns.empty() && !parseColumnList(options.numberColumns, import.numberRefs, fault)) {
    return usageError(formatText(_("--number-columns: \"%s\" is no column, range or name"), fault.c_str()));
  }
  for (const ColumnRef& column : import.drawRef) import.namesUsed = import.namesUsed || column.first == 0;
  for (const ColumnRef& column : import.numberRefs) import.namesUsed = import.namesUsed || column.first == 0;

  const WriteResult looked = lookAtOutput(options.output, options.force);
  if (looked.outcome != WriteOutcome::written) return usageError(describeWriteResult(options.output, looked));
  InputFile source = openInput(options.source, true);
  if (source.file == nullptr) return usageError(source.refusal);
  const SourceReading reading = readDelimitedSource(source.file, takeRow, &import);
  closeInput(source);
  if (reading.readFailed) {
    return usageError(formatText(_("cannot read %s: %s"), options.source.c_str(), std::strerror(reading.error)));
  }
  if (reading.outOfMemory) return usageError(formatText(_("%s: out of memory"), options.source.c_str()));
  if (import.usageFailed) return kExitUsage;

  const bool byDrawNumber = import.shape.drawFromColumn || import.shape.drawFromFirst;
  std::vector<uint32_t> order = orderOfDraws(import, byDrawNumber);
  if (byDrawNumber) {
    for (size_t at = 1; at < order.size(); ++at) {
      const uint32_t before = order[at - 1];
      const uint32_t draw = order[at];
      if (import.drawNumbers[before] != import.drawNumbers[draw]) continue;
      const uint32_t later = import.lines[before] > import.lines[draw] ? before : draw;
      const uint32_t earlier = later == draw ? before : draw;
      import.badLine(import.lines[later],
                     formatText(_("draw %llu again; it is on line %lld already"),
                                static_cast<unsigned long long>(import.drawNumbers[draw]),
                                static_cast<long long>(import.lines[earlier])));
    }
  }
  std::stable_sort(import.messages.begin(), import.messages.end(),
                   [](const LineMessage& a, const LineMessage& b) { return a.line < b.line; });
  for (const LineMessage& message : import.messages) {
    printError("%s:%lld: %s\n", options.source.c_str(), static_cast<long long>(message.line),
                 message.text.c_str());
  }
  if (import.refused) {
    printError(_("lottery-draws: %s refused; %s is not written\n"), options.source.c_str(),
                 options.output.c_str());
    return kExitProblems;
  }
  if (import.drawNumbers.empty()) {
    printError(_("lottery-draws: %s holds no draws; %s is not written\n"), options.source.c_str(),
                 options.output.c_str());
    return kExitProblems;
  }

  const DrawsToWrite draws{options.numbers, options.pool, &import.drawNumbers, &import.numbers, &order};
  const WriteResult written = writeDrawsFile(options.output, draws, options.force);
  if (written.outcome != WriteOutcome::written) return usageError(describeWriteResult(options.output, written));
  const auto count = static_cast<unsigned long>(order.size());
  const auto first = static_cast<unsigned long long>(import.drawNumbers[order.front()]);
  const auto last = static_cast<unsigned long long>(import.drawNumbers[order.back()]);
  if (count == 1) {
    printOut(_("%s: 1 draw of %d of %d written, draw %llu\n"), options.output.c_str(), options.numbers,
                options.pool, first);
  } else {
    printOut(ngettext("%s: %lu draw of %d of %d written, draw %llu first and draw %llu last\n",
                         "%s: %lu draws of %d of %d written, draw %llu first and draw %llu last\n", count),
                options.output.c_str(), count, options.numbers, options.pool, first, last);
  }
  return kExitSuccess;
}

}  // namespace draws
