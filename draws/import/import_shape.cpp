#include "draws/import/import_state.h"

#include <algorithm>
#include <string_view>

#include "draws/draws_format.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "draws/shown_text.h"

namespace draws::importing {

// ---- the reading of the columns

std::string columnLabel(const std::vector<std::string>& header, int32_t index) {
  if (index >= 0 && static_cast<size_t>(index) < header.size() && !trimBlanks(header[index]).empty()) {
    return formatText(_("%d (%s)"), index + 1, shownText(trimBlanks(header[index])).c_str());
  }
  return formatText("%d", index + 1);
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

namespace {

// The choice of the columns: it reads the request and the survey, and makes
// the shape.
class ShapeChoice {
 public:
  ShapeChoice(const Request& request, const Survey& survey, Shape& shape, bool quiet)
      : request_(request), survey_(survey), header_(survey.header), shape_(shape), quiet_(quiet) {}
  Outcome chooseColumns();
  Outcome chooseDateOrder();

 private:
  std::string columnLabel(int32_t index) const { return importing::columnLabel(header_, index); }
  const ColumnFacts& factsOf(int32_t column) const { return survey_.facts[static_cast<size_t>(column)]; }
  bool resolveOne(const std::vector<ColumnRef>& refs, const char* option, int32_t& index) const;
  bool resolve(const std::vector<ColumnRef>& refs, const char* option, std::vector<int32_t>& indices) const;
  void listColumns(const std::vector<int32_t>& columns) const;
  std::string commandFor(int32_t draw, const std::vector<int32_t>& numberColumns, int32_t date) const;
  std::vector<int32_t> namedSeries(const std::vector<int32_t>& candidates) const;
  std::vector<int32_t> likeliestNumbers(const std::vector<int32_t>& candidates) const;
  Outcome ambiguous(const std::string& why, const std::vector<int32_t>& columns, int32_t draw,
                    const std::vector<int32_t>& numberColumns, int32_t date) const;
  Outcome chooseDateColumn();
  Outcome takeNamedColumns();
  Outcome findDrawColumn(const std::vector<int32_t>& singles, const std::vector<int32_t>& several);
  Outcome chooseNumbers(const std::vector<int32_t>& singles, const std::vector<int32_t>& several);
  int32_t namedDate() const;
  bool taken(int32_t column) const;

  const Request& request_;
  const Survey& survey_;
  const std::vector<std::string>& header_;
  Shape& shape_;
  bool quiet_;  // only tried, on the rows so far: nothing is said
};

bool ShapeChoice::resolveOne(const std::vector<ColumnRef>& refs, const char* option, int32_t& index) const {
  if (refs.empty()) return true;
  std::vector<int32_t> indices;
  if (!resolve(refs, option, indices)) return false;
  index = indices.front();
  return true;
}

bool ShapeChoice::resolve(const std::vector<ColumnRef>& refs, const char* option,
                          std::vector<int32_t>& indices) const {
  std::string missing;
  if (resolveColumns(refs, header_, indices, missing)) return true;
  if (quiet_) return false;
  std::string names;
  for (const std::string& name : header_) {
    if (!names.empty()) names += ", ";
    names += shownText(trimBlanks(name));
  }
  if (header_.empty()) {
    printError(_("lottery-draws: %s: %s names the column \"%s\", but %s has no header row\n"), option, option,
               shownText(missing).c_str(), request_.sourceName.c_str());
  } else {
    printError(_("lottery-draws: %s has no column named \"%s\"; its header names: %s\n"),
               request_.sourceName.c_str(), shownText(missing).c_str(), names.c_str());
  }
  return false;
}

void ShapeChoice::listColumns(const std::vector<int32_t>& columns) const {
  for (const int32_t column : columns) {
    std::string shown;
    for (const std::string& value : factsOf(column).shown) {
      if (!shown.empty()) shown += "; ";
      shown += value;
    }
    printError(_("  column %s: %s\n"), columnLabel(column).c_str(), shown.c_str());
  }
}

// The command line that reads the source as the columns given say.
std::string ShapeChoice::commandFor(int32_t draw, const std::vector<int32_t>& numberColumns, int32_t date) const {
  const ImportOptions& options = *request_.options;
  std::string command = "lottery-draws import --numbers " + std::to_string(request_.numbers) + " --pool " +
                        std::to_string(request_.pool);
  if (!options.encoding.empty()) command += " --encoding " + commandWord(shownName(options.encoding));
  if (!options.delimiter.empty()) command += " --delimiter " + commandWord(shownName(options.delimiter));
  if (date >= 0) command += " --date-column " + std::to_string(date + 1);
  if (!options.dateOrder.empty()) command += " --date-order " + options.dateOrder;
  if (draw >= 0) command += " --draw-column " + std::to_string(draw + 1);
  if (!numberColumns.empty()) command += " --number-columns " + positions(numberColumns);
  if (options.newestFirst) command += " --newest-first";
  if (options.oldestFirst) command += " --oldest-first";
  if (options.output != kDrawsFileName) command += " --output " + commandWord(request_.outputName);
  if (options.force) command += " --force";
  return command + " " + commandWord(options.source == "-" ? std::string("-") : request_.sourceName);
}

// Of the columns, as many as a draw has that are named as one series ("Ball
// 1" to "Ball 6"); none where no such series stands among them.
std::vector<int32_t> ShapeChoice::namedSeries(const std::vector<int32_t>& candidates) const {
  const auto wanted = static_cast<size_t>(request_.numbers);
  for (size_t start = 0; start + wanted <= candidates.size(); ++start) {
    bool series = true;
    for (size_t k = 0; k < wanted && series; ++k) {
      const auto column = static_cast<size_t>(candidates[start + k]);
      const std::string_view name = column < header_.size() ? trimBlanks(header_[column]) : std::string_view{};
      const std::string number = std::to_string(k + 1);
      series = name.size() > number.size() && name.substr(name.size() - number.size()) == number &&
               (name[name.size() - number.size() - 1] < '0' || name[name.size() - number.size() - 1] > '9');
    }
    if (series) return {candidates.begin() + start, candidates.begin() + start + wanted};
  }
  return {};
}

// Of more columns than numbers, the likeliest: those named as one series,
// else the first; never one named for a year, a prize or an amount, nor one
// whose values go past the pool.
std::vector<int32_t> ShapeChoice::likeliestNumbers(const std::vector<int32_t>& all) const {
  std::vector<int32_t> candidates;
  for (const int32_t column : all) {
    const bool named = static_cast<size_t>(column) < header_.size() && namesAmount(header_[column]);
    if (!named && factsOf(column).largest <= static_cast<uint64_t>(request_.pool)) candidates.push_back(column);
  }
  std::vector<int32_t> series = namedSeries(candidates);
  if (!series.empty()) return series;
  return {candidates.begin(), candidates.begin() + std::min(static_cast<size_t>(request_.numbers), candidates.size())};
}

// A reading that cannot be told: the columns that could, and a command line
// that would read them.
Outcome ShapeChoice::ambiguous(const std::string& why, const std::vector<int32_t>& columns, int32_t draw,
                               const std::vector<int32_t>& numberColumns, int32_t date) const {
  if (quiet_) return Outcome::refused;
  printError("lottery-draws: %s: %s\n", request_.sourceName.c_str(), why.c_str());
  listColumns(columns);
  printError(_("To read them, name the columns; for instance:\n  %s\n"), commandFor(draw, numberColumns, date).c_str());
  return Outcome::refused;
}

Outcome ShapeChoice::chooseDateColumn() {
  if (!request_.dateRef.empty()) {
    if (!resolveOne(request_.dateRef, "--date-column", shape_.dateColumn)) return Outcome::usage;
    return Outcome::fine;
  }
  std::vector<int32_t> dated;
  std::vector<int32_t> named;
  std::vector<int32_t> namedSome;  // named for dates, of which some values read as dates
  for (size_t column = 0; column < survey_.facts.size(); ++column) {
    const bool isNamed = column < header_.size() && namesDate(header_[column]);
    if (isNamed && survey_.facts[column].dateFields > 0) namedSome.push_back(static_cast<int32_t>(column));
    if (!survey_.facts[column].dates()) continue;
    dated.push_back(static_cast<int32_t>(column));
    if (isNamed) named.push_back(static_cast<int32_t>(column));
  }
  // Of several named for dates, the one named Date alone is the draw's (the
  // others are dates of something else: Payout date).
  if (named.size() > 1) {
    std::vector<int32_t> alone;
    for (const int32_t column : named) {
      if (namesDateAlone(header_[static_cast<size_t>(column)])) alone.push_back(column);
    }
    if (alone.size() == 1) named = alone;
  }
  if (dated.size() > 1 && named.size() == 1) dated = named;
  // A column named for dates is the dates even where many of its values do
  // not read as one: those are then refused, each by its line, not dropped.
  if (dated.empty()) dated = namedSome;
  if (dated.size() > 1) {
    return ambiguous(_("more than one column holds dates, and which is the draws' cannot be told"), dated, -1, {},
                     dated.front());
  }
  if (!dated.empty()) shape_.dateColumn = dated.front();
  return Outcome::fine;
}

Outcome ShapeChoice::chooseDateOrder() {
  if (shape_.dateColumn < 0 || static_cast<size_t>(shape_.dateColumn) >= survey_.facts.size()) return Outcome::fine;
  const ColumnFacts& column = factsOf(shape_.dateColumn);
  shape_.dateOrder = request_.dateOrder;
  if (request_.dateOrder != DateOrder::unknown || !column.anyOpenDate || !column.dates()) return Outcome::fine;
  if (column.dayFirstFits && column.monthFirstFits) {
    if (!quiet_) {
      printError(_("lottery-draws: %s: the dates of column %s (%s) may be the day first or the month first; "
                   "give --date-order dmy or --date-order mdy\n"),
                 request_.sourceName.c_str(), columnLabel(shape_.dateColumn).c_str(),
                 column.shown.empty() ? "" : column.shown.front().c_str());
    }
    return Outcome::refused;
  }
  shape_.dateOrder = column.dayFirstFits ? DateOrder::dayFirst : DateOrder::monthFirst;
  if (!column.dayFirstFits && !column.monthFirstFits) shape_.dateOrder = DateOrder::unknown;
  return Outcome::fine;
}

// The date column for a suggested command line: where the user named it.
int32_t ShapeChoice::namedDate() const { return request_.dateRef.empty() ? -1 : shape_.dateColumn; }

bool ShapeChoice::taken(int32_t column) const {
  return column == shape_.drawColumn || column == shape_.dateColumn ||
         std::find(shape_.numberColumns.begin(), shape_.numberColumns.end(), column) != shape_.numberColumns.end();
}

// The columns the command line names, found, and checked against each other.
Outcome ShapeChoice::takeNamedColumns() {
  const Outcome outcome = chooseDateColumn();
  if (outcome != Outcome::fine) return outcome;
  // A results page's lines say which is the draw number: the one after the sign.
  if (request_.drawRef.empty() && survey_.resultLines == survey_.drawRows && shape_.dateColumn != 0) {
    shape_.drawColumn = 0;
  }
  if (!resolveOne(request_.drawRef, "--draw-column", shape_.drawColumn)) return Outcome::usage;
  if (!request_.numberRefs.empty()) {
    if (!resolve(request_.numberRefs, "--number-columns", shape_.numberColumns)) return Outcome::usage;
  }
  // Named columns that overlap read one field twice: the first ball would be the draw number.
  for (const int32_t column : shape_.numberColumns) {
    if (column == shape_.drawColumn || column == shape_.dateColumn) {
      if (!quiet_) {
        printError(_("lottery-draws: column %s is named both for the numbers and for the %s\n"),
                   columnLabel(column).c_str(), column == shape_.drawColumn ? "--draw-column" : "--date-column");
      }
      return Outcome::usage;
    }
  }
  if (shape_.drawColumn >= 0 && shape_.drawColumn == shape_.dateColumn && !request_.dateRef.empty()) {
    if (!quiet_) {
      printError(_("lottery-draws: column %s is named both for the draw number and for the dates\n"),
                 columnLabel(shape_.drawColumn).c_str());
    }
    return Outcome::usage;
  }
  const auto width = static_cast<int32_t>(survey_.facts.size());
  if (shape_.drawColumn >= 0 && shape_.drawColumn < width && factsOf(shape_.drawColumn).several()) {
    if (!quiet_) {
      printError(_("lottery-draws: column %s holds several numbers in a field (\"%s\"): numbers, never a "
                   "draw number\n"),
                 columnLabel(shape_.drawColumn).c_str(), factsOf(shape_.drawColumn).shown.front().c_str());
    }
    return Outcome::usage;
  }
  return Outcome::fine;
}

// The draw number, where none is named: one whose name says so, else the one
// column of rising (or falling) single numbers beside the numbers.
Outcome ShapeChoice::findDrawColumn(const std::vector<int32_t>& singles, const std::vector<int32_t>& several) {
  const auto full = [&](int32_t column) {
    const ColumnFacts& facts = factsOf(column);
    return facts.filled == survey_.drawRows && (facts.rising || facts.falling);
  };
  const bool numbersKnown = !shape_.numberColumns.empty();
  const bool numbersInOneField = !numbersKnown && !several.empty();
  const auto namedDraw = [&](int32_t column) {
    return static_cast<size_t>(column) < header_.size() && namesDraw(header_[column]);
  };
  std::vector<int32_t> named;
  for (const int32_t column : singles) {
    if (namedDraw(column)) named.push_back(column);
  }
  // A column named for the draw numbers is the draw numbers even where many
  // of its values are no number: those are then refused, each by its line.
  if (named.empty()) {
    for (int32_t column = 0; column < static_cast<int32_t>(survey_.facts.size()); ++column) {
      const ColumnFacts& facts = factsOf(column);
      if (namedDraw(column) && !taken(column) && facts.integerFields > 0 && !facts.dates() && facts.most == 1) {
        named.push_back(column);
      }
    }
  }
  if (named.size() > 1) {
    return ambiguous(_("more than one column could hold the draw number"), named, named.front(), {}, namedDate());
  }
  if (named.size() == 1) {
    shape_.drawColumn = named.front();
  } else if (numbersKnown || numbersInOneField) {
    // A header that names the column otherwise (Multiplier, say) makes it
    // no draw number by itself: with the numbers named it is left out, and
    // else the user is asked.
    std::vector<int32_t> steady;
    std::vector<int32_t> namedOtherwise;
    for (const int32_t column : singles) {
      if (!full(column)) continue;
      const bool hasName = static_cast<size_t>(column) < header_.size() && !trimBlanks(header_[column]).empty();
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
                       numbersKnown ? shape_.numberColumns : several, namedDate());
    }
    if (steady.size() == 1) shape_.drawColumn = steady.front();
  } else if (singles.size() == static_cast<size_t>(request_.numbers) + 1) {
    // One more column than numbers: the draw number stands first or last.
    // Without a header to say so; a header would have named it.
    const bool first = full(singles.front());
    const bool last = full(singles.back());
    if (first != last && header_.empty()) shape_.drawColumn = first ? singles.front() : singles.back();
  }
  return Outcome::fine;
}

// The numbers, where none are named: the one field of several, else as many
// columns of single numbers as a draw has.
Outcome ShapeChoice::chooseNumbers(const std::vector<int32_t>& singles, const std::vector<int32_t>& several) {
  if (!shape_.numberColumns.empty()) return Outcome::fine;
  if (!several.empty()) {
    if (several.size() > 1) {
      return ambiguous(_("more than one column holds several numbers in a field"), several, shape_.drawColumn,
                       {several.front()}, namedDate());
    }
    shape_.numberColumns = several;
    return Outcome::fine;
  }
  const int32_t numbers = request_.numbers;
  const auto wanted = static_cast<size_t>(numbers);
  if (singles.size() > wanted) {
    return ambiguous(formatText(ngettext("%zu columns could hold the %d number of a draw, and which do cannot be "
                                         "told",
                                         "%zu columns could hold the %d numbers of a draw, and which do cannot be "
                                         "told",
                                         static_cast<unsigned long>(numbers)),
                                singles.size(), numbers),
                     singles, shape_.drawColumn, likeliestNumbers(singles), namedDate());
  }
  if (singles.size() < wanted) {
    std::string list;
    for (const int32_t column : singles) {
      if (!list.empty()) list += ", ";
      list += columnLabel(column);
    }
    if (list.empty()) list = _("none");
    if (!quiet_) {
      printError(ngettext("lottery-draws: %s: %zu column holds numbers (%s), and --numbers asks for %d\n",
                          "lottery-draws: %s: %zu columns hold numbers (%s), and --numbers asks for %d\n",
                          static_cast<unsigned long>(singles.size())),
                 request_.sourceName.c_str(), singles.size(), list.c_str(), numbers);
    }
    return Outcome::refused;
  }
  shape_.numberColumns = singles;
  return Outcome::fine;
}

Outcome ShapeChoice::chooseColumns() {
  const Outcome outcome = takeNamedColumns();
  if (outcome != Outcome::fine) return outcome;
  std::vector<int32_t> singles;
  std::vector<int32_t> several;
  for (int32_t column = 0; column < static_cast<int32_t>(survey_.facts.size()); ++column) {
    if (taken(column)) continue;
    // A column named for dates holds no numbers of a draw, whatever its values
    // look like (20231230); where they do not read as dates, that is said.
    if (static_cast<size_t>(column) < header_.size() && namesDate(header_[static_cast<size_t>(column)])) {
      if (shape_.dateColumn < 0 && factsOf(column).filled > 0) {
        shape_.notes.push_back(formatText(_("Column %s is named for dates, but its values (%s) do not read as "
                                            "dates: the draws are written without them"),
                                          columnLabel(column).c_str(), factsOf(column).shown.front().c_str()));
      }
      continue;
    }
    // Nor does one named for a year, a prize or an amount.
    if (static_cast<size_t>(column) < header_.size() && namesAmount(header_[static_cast<size_t>(column)])) continue;
    if (factsOf(column).single()) singles.push_back(column);
    if (factsOf(column).several()) several.push_back(column);
  }
  // A column of plus signs parts the draw from its bonus: the numbers after it are left out.
  for (int32_t column = 0; column < static_cast<int32_t>(survey_.facts.size()); ++column) {
    const ColumnFacts& facts = factsOf(column);
    if (!shape_.numberColumns.empty() || facts.filled == 0 || facts.signs != facts.filled) continue;
    const auto after = std::find_if(singles.begin(), singles.end(), [&](int32_t single) { return single > column; });
    if (after == singles.end()) break;
    shape_.notes.push_back(formatText(_("The numbers after the + sign (column %d) are the bonus, left out"),
                                      column + 1));
    singles.erase(after, singles.end());
    break;
  }
  // Ball columns named as a series are the draw, beside a field of several
  // numbers (the stars, a bonus pair), which is not.
  if (shape_.numberColumns.empty() && !several.empty()) {
    shape_.numberColumns = namedSeries(singles);
    for (const int32_t column : shape_.numberColumns) {
      singles.erase(std::remove(singles.begin(), singles.end(), column), singles.end());
    }
    for (const int32_t column : shape_.numberColumns.empty() ? std::vector<int32_t>{} : several) {
      shape_.notes.push_back(formatText(_("Column %s holds several numbers in a field and is left out: the draw is "
                                          "columns %s, named as one series"),
                                        columnLabel(column).c_str(), positions(shape_.numberColumns).c_str()));
    }
  }
  if (shape_.drawColumn < 0 && request_.drawRef.empty()) {
    const Outcome found = findDrawColumn(singles, several);
    if (found != Outcome::fine) return found;
  }
  singles.erase(std::remove(singles.begin(), singles.end(), shape_.drawColumn), singles.end());
  return chooseNumbers(singles, several);
}

}  // namespace

Outcome chooseShape(const Request& request, const Survey& survey, Shape& shape, bool quiet) {
  ShapeChoice choice(request, survey, shape, quiet);
  const Outcome outcome = choice.chooseColumns();
  return outcome == Outcome::fine ? choice.chooseDateOrder() : outcome;
}

}  // namespace draws::importing
