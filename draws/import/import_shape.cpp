#include "draws/import/import_state.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "draws/messages.h"
#include "draws/output.h"
#include "draws/shown_text.h"

namespace draws::importing {

// ---- the reading of the columns

std::string Import::columnLabel(int32_t index) const {
  if (index >= 0 && static_cast<size_t>(index) < header.size() && !trimBlanks(header[index]).empty()) {
    return formatText(_("%d (%s)"), index + 1, shownText(trimBlanks(header[index])).c_str());
  }
  return formatText("%d", index + 1);
}

bool Import::resolveOne(const std::vector<ColumnRef>& refs, const char* option, int32_t& index) {
  if (refs.empty()) return true;
  std::vector<int32_t> indices;
  if (!resolve(refs, option, indices)) return false;
  index = indices.front();
  return true;
}

bool Import::resolve(const std::vector<ColumnRef>& refs, const char* option, std::vector<int32_t>& indices) {
  std::string missing;
  if (resolveColumns(refs, header, indices, missing)) return true;
  std::string names;
  for (const std::string& name : header) {
    if (!names.empty()) names += ", ";
    names += shownText(trimBlanks(name));
  }
  if (header.empty()) {
    printError(_("lottery-draws: %s: %s names the column \"%s\", but %s has no header row\n"), option,
                 option, shownText(missing).c_str(), sourceName.c_str());
  } else {
    printError(_("lottery-draws: %s has no column named \"%s\"; its header names: %s\n"),
                 sourceName.c_str(), shownText(missing).c_str(), names.c_str());
  }
  return false;
}

void Import::listColumns(const std::vector<int32_t>& columns) const {
  for (const int32_t column : columns) {
    std::string shown;
    const ColumnFacts& known = facts[static_cast<size_t>(column)];
    for (const std::string& value : known.shown) {
      if (!shown.empty()) shown += "; ";
      shown += value;
    }
    printError(_("  column %s: %s\n"), columnLabel(column).c_str(), shown.c_str());
  }
}

std::string positions(const std::vector<int32_t>& columns) {
  std::string list;
  for (size_t at = 0; at < columns.size();) {
    size_t end = at + 1;
    while (end < columns.size() && columns[end] == columns[end - 1] + 1) ++end;
    if (!list.empty()) list += ',';
    list += std::to_string(columns[at] + 1);
    if (end - at > 1) list += "-" + std::to_string(columns[end - 1] + 1);
    at = end;
  }
  return list;
}

// The command line that reads the source as the columns given say.
std::string Import::commandFor(int32_t draw, const std::vector<int32_t>& numberColumns, int32_t date) const {
  std::string command = "lottery-draws import --numbers " + std::to_string(numbers) + " --pool " +
                        std::to_string(pool);
  if (!options->encoding.empty()) command += " --encoding " + commandWord(shownName(options->encoding));
  if (!options->delimiter.empty()) command += " --delimiter " + commandWord(shownName(options->delimiter));
  if (date >= 0) command += " --date-column " + std::to_string(date + 1);
  if (!options->dateOrder.empty()) command += " --date-order " + options->dateOrder;
  if (draw >= 0) command += " --draw-column " + std::to_string(draw + 1);
  if (!numberColumns.empty()) command += " --number-columns " + positions(numberColumns);
  if (options->newestFirst) command += " --newest-first";
  if (options->oldestFirst) command += " --oldest-first";
  if (options->output != "Tyraji.txt") command += " --output " + commandWord(outputName);
  if (options->force) command += " --force";
  return command + " " + commandWord(options->source == "-" ? std::string("-") : sourceName);
}

// Of more columns than numbers, the likeliest: those named as one series
// ("Ball 1" to "Ball 6"), else the first.
std::vector<int32_t> Import::likeliestNumbers(const std::vector<int32_t>& candidates) const {
  const auto wanted = static_cast<size_t>(numbers);
  for (size_t start = 0; start + wanted <= candidates.size(); ++start) {
    bool series = true;
    for (size_t k = 0; k < wanted && series; ++k) {
      const auto column = static_cast<size_t>(candidates[start + k]);
      const std::string_view name = column < header.size() ? trimBlanks(header[column]) : std::string_view{};
      const std::string number = std::to_string(k + 1);
      series = name.size() > number.size() && name.substr(name.size() - number.size()) == number &&
               (name[name.size() - number.size() - 1] < '0' || name[name.size() - number.size() - 1] > '9');
    }
    if (series) return {candidates.begin() + start, candidates.begin() + start + wanted};
  }
  return {candidates.begin(), candidates.begin() + std::min(wanted, candidates.size())};
}

// A reading that cannot be told: the columns that could, and a command line
// that would read them.
Outcome Import::ambiguous(const std::string& why, const std::vector<int32_t>& columns, int32_t draw,
                          const std::vector<int32_t>& numberColumns, int32_t date) const {
  printError("lottery-draws: %s: %s\n", sourceName.c_str(), why.c_str());
  listColumns(columns);
  printError(_("To read them, name the columns; for instance:\n  %s\n"),
               commandFor(draw, numberColumns, date).c_str());
  return Outcome::refused;
}

Outcome Import::chooseDateColumn() {
  if (!dateRef.empty()) {
    if (!resolveOne(dateRef, "--date-column", shape.dateColumn)) return Outcome::usage;
    return Outcome::fine;
  }
  std::vector<int32_t> dated;
  std::vector<int32_t> named;
  for (size_t column = 0; column < facts.size(); ++column) {
    if (!facts[column].dates()) continue;
    dated.push_back(static_cast<int32_t>(column));
    if (column < header.size() && namesDate(header[column])) named.push_back(static_cast<int32_t>(column));
  }
  if (dated.size() > 1 && named.size() == 1) dated = named;
  if (dated.size() > 1) {
    return ambiguous(_("more than one column holds dates, and which is the draws' cannot be told"), dated, -1, {},
                     dated.front());
  }
  if (!dated.empty()) shape.dateColumn = dated.front();
  return Outcome::fine;
}

Outcome Import::chooseDateOrder() {
  if (shape.dateColumn < 0 || static_cast<size_t>(shape.dateColumn) >= facts.size()) return Outcome::fine;
  const ColumnFacts& column = facts[static_cast<size_t>(shape.dateColumn)];
  shape.dateOrder = dateOrder;
  if (dateOrder != DateOrder::unknown || !column.anyOpenDate || !column.dates()) return Outcome::fine;
  if (column.dayFirstFits && column.monthFirstFits) {
    printError(
                 _("lottery-draws: %s: the dates of column %s (%s) may be the day first or the month first; "
                   "give --date-order dmy or --date-order mdy\n"),
                 sourceName.c_str(), columnLabel(shape.dateColumn).c_str(),
                 column.shown.empty() ? "" : column.shown.front().c_str());
    return Outcome::refused;
  }
  shape.dateOrder = column.dayFirstFits ? DateOrder::dayFirst : DateOrder::monthFirst;
  if (!column.dayFirstFits && !column.monthFirstFits) shape.dateOrder = DateOrder::unknown;
  return Outcome::fine;
}

// The date column for a suggested command line: where the user named it.
int32_t Import::namedDate() const { return dateRef.empty() ? -1 : shape.dateColumn; }

bool Import::taken(int32_t column) const {
  return column == shape.drawColumn || column == shape.dateColumn ||
         std::find(shape.numberColumns.begin(), shape.numberColumns.end(), column) != shape.numberColumns.end();
}

Outcome Import::chooseColumns() {
  Outcome outcome = chooseDateColumn();
  if (outcome != Outcome::fine) return outcome;
  if (!resolveOne(drawRef, "--draw-column", shape.drawColumn)) return Outcome::usage;
  if (!numberRefs.empty()) {
    if (!resolve(numberRefs, "--number-columns", shape.numberColumns)) return Outcome::usage;
  }
  // Named columns that overlap read one field twice: the first ball would be the draw number.
  for (const int32_t column : shape.numberColumns) {
    if (column == shape.drawColumn || column == shape.dateColumn) {
      printError(_("lottery-draws: column %s is named both for the numbers and for the %s\n"),
                   columnLabel(column).c_str(), column == shape.drawColumn ? "--draw-column" : "--date-column");
      return Outcome::usage;
    }
  }
  if (shape.drawColumn >= 0 && shape.drawColumn == shape.dateColumn && !dateRef.empty()) {
    printError(_("lottery-draws: column %s is named both for the draw number and for the dates\n"),
                 columnLabel(shape.drawColumn).c_str());
    return Outcome::usage;
  }
  const auto at = [&](int32_t column) -> const ColumnFacts& { return facts[static_cast<size_t>(column)]; };
  const int32_t width = static_cast<int32_t>(facts.size());
  if (shape.drawColumn >= 0 && shape.drawColumn < width && at(shape.drawColumn).several()) {
    printError(_("lottery-draws: column %s holds several numbers in a field (\"%s\"): numbers, never a "
                           "draw number\n"),
                 columnLabel(shape.drawColumn).c_str(), at(shape.drawColumn).shown.front().c_str());
    return Outcome::usage;
  }
  std::vector<int32_t> singles;
  std::vector<int32_t> several;
  for (int32_t column = 0; column < width; ++column) {
    if (taken(column)) continue;
    if (at(column).single()) singles.push_back(column);
    if (at(column).several()) several.push_back(column);
  }
  const auto full = [&](int32_t column) {
    return at(column).filled == drawRows && (at(column).rising || at(column).falling);
  };
  const bool numbersKnown = !shape.numberColumns.empty();
  const bool numbersInOneField = !numbersKnown && !several.empty();
  // The draw number: the column named, else one whose name says so, else
  // the one column of rising (or falling) single numbers beside the numbers.
  if (shape.drawColumn < 0 && drawRef.empty()) {
    std::vector<int32_t> named;
    for (const int32_t column : singles) {
      if (static_cast<size_t>(column) < header.size() && namesDraw(header[column])) named.push_back(column);
    }
    if (named.size() > 1) {
      return ambiguous(_("more than one column could hold the draw number"), named, named.front(), {},
                       namedDate());
    }
    if (named.size() == 1) {
      shape.drawColumn = named.front();
    } else if (numbersKnown || numbersInOneField) {
      // A header that names the column otherwise (Multiplier, say) makes it
      // no draw number by itself: with the numbers named it is left out, and
      // else the user is asked.
      std::vector<int32_t> steady;
      std::vector<int32_t> namedOtherwise;
      for (const int32_t column : singles) {
        if (!full(column)) continue;
        const bool hasName = static_cast<size_t>(column) < header.size() && !trimBlanks(header[column]).empty();
        (hasName ? namedOtherwise : steady).push_back(column);
      }
      if (steady.empty() && !namedOtherwise.empty() && !numbersKnown) {
        return ambiguous(_("a column of rising or falling numbers could be the draw number, and its name does "
                           "not tell; name it with --draw-column, or name the numbers alone with "
                           "--number-columns"),
                         namedOtherwise, namedOtherwise.front(), several, namedDate());
      }
      if (steady.size() > 1) {
        return ambiguous(_("more than one column could hold the draw number"), steady, steady.front(),
                         numbersKnown ? shape.numberColumns : several, namedDate());
      }
      if (steady.size() == 1) shape.drawColumn = steady.front();
    } else if (singles.size() == static_cast<size_t>(numbers) + 1) {
      // One more column than numbers: the draw number stands first or last.
      // Without a header to say so; a header would have named it.
      const bool first = full(singles.front());
      const bool last = full(singles.back());
      if (first != last && header.empty()) shape.drawColumn = first ? singles.front() : singles.back();
    }
    singles.erase(std::remove(singles.begin(), singles.end(), shape.drawColumn), singles.end());
  } else {
    singles.erase(std::remove(singles.begin(), singles.end(), shape.drawColumn), singles.end());
  }
  if (numbersKnown) return Outcome::fine;
  if (numbersInOneField) {
    if (several.size() > 1) {
      return ambiguous(_("more than one column holds several numbers in a field"), several, shape.drawColumn,
                       {several.front()}, namedDate());
    }
    shape.numberColumns = several;
    return Outcome::fine;
  }
  const auto wanted = static_cast<size_t>(numbers);
  if (singles.size() > wanted) {
    const std::vector<int32_t>& listed = singles;
    return ambiguous(formatText(ngettext("%zu columns could hold the %d number of a draw, and which do cannot be "
                                         "told",
                                         "%zu columns could hold the %d numbers of a draw, and which do cannot be "
                                         "told",
                                         static_cast<unsigned long>(numbers)),
                                singles.size(), numbers),
                     listed, shape.drawColumn, likeliestNumbers(singles), namedDate());
  }
  if (singles.size() < wanted) {
    std::string list;
    for (const int32_t column : singles) {
      if (!list.empty()) list += ", ";
      list += columnLabel(column);
    }
    if (list.empty()) list = _("none");
    printError(
                 ngettext("lottery-draws: %s: %zu column holds numbers (%s), and --numbers asks for %d\n",
                          "lottery-draws: %s: %zu columns hold numbers (%s), and --numbers asks for %d\n",
                          static_cast<unsigned long>(singles.size())),
                 sourceName.c_str(), singles.size(), list.c_str(), numbers);
    return Outcome::refused;
  }
  shape.numberColumns = singles;
  return Outcome::fine;
}

}  // namespace draws::importing
