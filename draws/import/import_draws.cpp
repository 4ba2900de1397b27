#include "draws/import/import_state.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "draws/import_limits.h"
#include "draws/messages.h"
#include "draws/shown_text.h"

namespace draws::importing {

// ---- the draws

namespace {

std::string_view fieldAt(Fields fields, int32_t column) {
  return static_cast<size_t>(column) < fields.size() ? fields[static_cast<size_t>(column)] : std::string_view{};
}

}  // namespace

void Import::badLine(int64_t line, LineProblem kind, std::string text) { problems.add(line, kind, std::move(text)); }

void Import::takeDraw(const SourceRow& row) {
  const int64_t line = row.line;
  found.clear();
  int32_t fieldOfMost = -1;
  for (const int32_t column : shape.numberColumns) {
    const std::string_view field = fieldAt(row.fields, column);
    const size_t before = found.size();
    if (!appendIntegersOf(trimBlanks(field), found)) {
      badLine(line, LineProblem::notNumbers,
              formatText(_("column %s holds \"%s\", not numbers"), columnLabel(column).c_str(),
                         shownText(trimBlanks(field)).c_str()));
      return;
    }
    if (found.size() - before > 1) fieldOfMost = column;
  }
  uint64_t drawNumber = 0;
  if (shape.drawColumn >= 0) {
    const std::string_view field = trimBlanks(fieldAt(row.fields, shape.drawColumn));
    if (!integersOf(field, values) || values.size() != 1) {
      badLine(line, LineProblem::badDrawNumber,
              formatText(_("the draw number in column %s is \"%s\", not a number"),
                         columnLabel(shape.drawColumn).c_str(), shownText(field).c_str()));
      return;
    }
    drawNumber = values.front();
  }
  int32_t date = 0;
  if (shape.dateColumn >= 0) {
    const std::string_view field = trimBlanks(fieldAt(row.fields, shape.dateColumn));
    DateReading reading{};
    if (readDate(field, reading)) date = dateValue(reading, shape.dateOrder);
    if (date == 0) {
      badLine(line, LineProblem::badDate,
              formatText(_("column %s holds \"%s\", not a date"), columnLabel(shape.dateColumn).c_str(),
                         shownText(field).c_str()));
      return;
    }
  }
  judgeDraw(line, fieldOfMost, drawNumber, date);
}

// The numbers found for a row (in found), judged: kept as a draw, or the
// line's problems named.
void Import::judgeDraw(int64_t line, int32_t fieldOfMost, uint64_t drawNumber, int32_t date) {
  const auto wanted = static_cast<size_t>(numbers);
  if (found.size() < wanted) {
    problems.fewest = std::min(problems.fewest, found.size());
    badLine(line, LineProblem::tooFew,
            formatText(ngettext("%zu number on this line, %d needed", "%zu numbers on this line, %d needed",
                                static_cast<unsigned long>(found.size())),
                       found.size(), numbers));
    return;
  }
  if (found.size() > wanted && bonusNote.empty()) {
    if (fieldOfMost >= 0 && shape.numberColumns.size() == 1) {
      bonusNote = formatText(ngettext("Line %lld: column %s holds %zu numbers; the first %d is the draw and the "
                                      "rest its bonus, left out, here and below",
                                      "Line %lld: column %s holds %zu numbers; the first %d are the draw and the "
                                      "rest its bonus, left out, here and below",
                                      static_cast<unsigned long>(numbers)),
                             static_cast<long long>(line), columnLabel(fieldOfMost).c_str(), found.size(), numbers);
    } else {
      bonusNote = formatText(ngettext("Line %lld: columns %s hold %zu numbers; the first %d is the draw and the "
                                      "rest its bonus, left out, here and below",
                                      "Line %lld: columns %s hold %zu numbers; the first %d are the draw and the "
                                      "rest its bonus, left out, here and below",
                                      static_cast<unsigned long>(numbers)),
                             static_cast<long long>(line), positions(shape.numberColumns).c_str(), found.size(),
                             numbers);
    }
  }
  bool sound = true;
  uint64_t seenLow = 0;
  uint64_t seenHigh = 0;
  uint8_t draw[kMostNumbersPerDraw];
  // Copies the writes to draw cannot be taken to change.
  const uint64_t* const numbersFound = found.data();
  const auto largest = static_cast<uint64_t>(pool);
  for (size_t k = 0; k < wanted; ++k) {
    const uint64_t value = numbersFound[k];
    if (value < 1 || value > largest) {
      problems.lowestOutside = std::min(problems.lowestOutside, value);
      problems.highestOutside = std::max(problems.highestOutside, value);
      badLine(line, LineProblem::outsidePool,
              formatText(_("number %llu is outside 1 to %d"), static_cast<unsigned long long>(value), pool));
      sound = false;
      continue;
    }
    const bool high = value >= 64;
    const uint64_t bit = uint64_t{1} << (value % 64);
    if (((high ? seenHigh : seenLow) & bit) != 0) {
      badLine(line, LineProblem::twice,
              formatText(_("number %llu appears twice"), static_cast<unsigned long long>(value)));
      sound = false;
      continue;
    }
    seenHigh |= high ? bit : 0;
    seenLow |= high ? 0 : bit;
    draw[k] = static_cast<uint8_t>(value);
  }
  if (!sound) return;
  drawNumbers.push_back(drawNumber);
  dates.push_back(date);
  lines.push_back(line);
  drawn.insert(drawn.end(), draw, draw + wanted);
}

// The second reading: the draws taken from the rows the first found.
bool Import::take(const SourceRow& row) {
  const size_t index = rowsTaken++;
  if (index < firstDraw || index >= endOfDraws) return true;
  if (!rowHoldsNumbers(row.fields, values)) {
    std::string text;
    for (const std::string_view field : row.fields) {
      if (!text.empty()) text += separator;
      text += field;
    }
    badLine(row.line, LineProblem::noNumbers,
            formatText(_("\"%s\" among the draws holds no numbers"), shownText(text).c_str()));
    return true;
  }
  takeDraw(row);
  return true;
}

void Import::printProblems() const {
  std::fputs(describeProblems(problems, sourceName, numbers, pool).c_str(), stderr);
}

}  // namespace draws::importing
