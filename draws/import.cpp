/*
 * Turns a delimited text source of lottery draws into a draws file. runImport checks the options
 * and opens the source; importFrom reads it once, has chooseColumns and chooseDateOrder settle
 * what the columns mean, and gets the draws from recorded rows or from a second reading. A sound
 * row is appended by judgeDraw to the parallel vectors drawNumbers, dates, lines and drawn, and a
 * faulty one becomes an entry in problems. finishImport orders the draws through a vector of
 * indices, refuses the whole source if there is a problem, and otherwise writes the file and
 * prints the summary.
 */
#include "draws/import.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "draws/check_command.h"
#include "draws/draws_writer.h"
#include "draws/import_limits.h"
#include "draws/import_options.h"
#include "draws/import_state.h"
#include "draws/input_file.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "draws/shown_text.h"
#include "platform/encoding.h"
#include "platform/named_files.h"

namespace draws {

namespace importing {

namespace {

// Quotes an argument for a POSIX shell unless it is made of plain characters alone. Within single
// quotes only the quote itself needs care: it closes the string, adds an escaped quote and opens
// the string again, so it's becomes 'it'\''s'. Empty text is quoted as well, or the argument would
// vanish from the command.
std::string quoted(const std::string& text) {
  bool plain = !text.empty();
  for (const char c : text) {
    plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::strchr("._/-+,:=", c) != nullptr);
  }
  if (plain) return text;
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A row with fewer fields than the column asks for gives an empty view instead of a read past the
// end. A negative column becomes a huge size_t in the cast and so gives the empty view too.
std::string_view fieldAt(Fields fields, int32_t column) {
  return static_cast<size_t>(column) < fields.size() ? fields[static_cast<size_t>(column)] : std::string_view{};
}

}  // namespace

// Columns count from 0 in the code and from 1 in what the user sees: index 2 under the header Date
// is shown as 3 (Date). An index past the header, or a blank name, gives the bare number.
std::string Import::columnLabel(int32_t index) const {
  if (index >= 0 && static_cast<size_t>(index) < header.size() && !trimBlanks(header[index]).empty()) {
    return formatText(_("%d (%s)"), index + 1, shownText(trimBlanks(header[index])).c_str());
  }
  return formatText("%d", index + 1);
}

void Import::badLine(int64_t line, LineProblem kind, std::string text) { problems.add(line, kind, std::move(text)); }

// ---- the reading of the columns

bool Import::resolveOne(const std::vector<ColumnRef>& refs, const char* option, int32_t& index) {
  // Nothing named by the user counts as success and leaves index as it was, so the caller can go
  // on to find the column itself.
  if (refs.empty()) return true;
  std::vector<int32_t> indices;
  if (!resolve(refs, option, indices)) return false;
  // runImport puts at most one reference each into drawRef and dateRef, so the first index is the
  // whole answer.
  index = indices.front();
  return true;
}

// On failure the message has been printed here already, so the callers return Outcome::usage
// without adding one of their own.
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

// Indexes facts without a check, so each column must lie within it. The lists passed in come from
// loops over facts; columns the user named by position would need a test first.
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

// Turns columns counted from 0 into positions counted from 1 and folds neighbours into ranges: 1,
// 2, 3, 6 gives "2-4,7". Only a step of exactly one upwards joins a range and the order is kept,
// so 3, 2 gives "4,3".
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
  // Repeats the options the user gave and adds the columns the caller suggests. A draw or date
  // below 0, or an empty list of number columns, leaves that option out of the command.
  std::string command = "lottery-draws import --numbers " + std::to_string(numbers) + " --pool " +
                        std::to_string(pool);
  if (!options->encoding.empty()) command += " --encoding " + quoted(shownText(options->encoding));
  if (!options->delimiter.empty()) command += " --delimiter " + quoted(shownText(options->delimiter));
  if (date >= 0) command += " --date-column " + std::to_string(date + 1);
  if (!options->dateOrder.empty()) command += " --date-order " + options->dateOrder;
  if (draw >= 0) command += " --draw-column " + std::to_string(draw + 1);
  if (!numberColumns.empty()) command += " --number-columns " + positions(numberColumns);
  if (options->newestFirst) command += " --newest-first";
  if (options->oldestFirst) command += " --oldest-first";
  if (options->output != "Tyraji.txt") command += " --output " + quoted(outputName);
  if (options->force) command += " --force";
  // A source of "-" has to stay a dash, because sourceName then holds the words for standard
  // input, which name no file.
  return command + " " + quoted(options->source == "-" ? std::string("-") : sourceName);
}

// Of more columns than numbers, the likeliest: those named as one series
// ("Ball 1" to "Ball 6"), else the first.
std::vector<int32_t> Import::likeliestNumbers(const std::vector<int32_t>& candidates) const {
  const auto wanted = static_cast<size_t>(numbers);
  // Slides a window as wide as a draw along the candidates and takes the first one whose names end
  // in 1, 2, 3 and so on. With two numbers wanted and the names Bonus, Ball 1, Ball 2, the window
  // at Bonus fails and the next one fits. Only the endings are compared, not the words before
  // them.
  for (size_t start = 0; start + wanted <= candidates.size(); ++start) {
    bool series = true;
    for (size_t k = 0; k < wanted && series; ++k) {
      const auto column = static_cast<size_t>(candidates[start + k]);
      const std::string_view name = column < header.size() ? trimBlanks(header[column]) : std::string_view{};
      const std::string number = std::to_string(k + 1);
      // The name must be longer than the number, which also keeps the index of the character
      // before it from going below zero. That character may not be a digit, so Ball 11 does not
      // pass for a name ending in 1.
      series = name.size() > number.size() && name.substr(name.size() - number.size()) == number &&
               (name[name.size() - number.size() - 1] < '0' || name[name.size() - number.size() - 1] > '9');
    }
    if (series) return {candidates.begin() + start, candidates.begin() + start + wanted};
  }
  // The candidates may be fewer than the numbers wanted, and then all of them are returned.
  return {candidates.begin(), candidates.begin() + std::min(wanted, candidates.size())};
}

// A reading that cannot be told: the columns that could, and a command line
// that would read them.
Outcome Import::ambiguous(const std::string& why, const std::vector<int32_t>& columns, int32_t draw,
                          const std::vector<int32_t>& numberColumns, int32_t date) const {
  // Leaves shape untouched: the columns in the command are only a suggestion for the user, and the
  // refused outcome ends the import.
  printError("lottery-draws: %s: %s\n", sourceName.c_str(), why.c_str());
  listColumns(columns);
  printError(_("To read them, name the columns; for instance:\n  %s\n"),
               commandFor(draw, numberColumns, date).c_str());
  return Outcome::refused;
}

// A column the user named is taken without a look at its contents. Otherwise the columns whose
// facts say they hold dates are gathered, and the header is asked only where there are several.
// Finding none is no failure: dateColumn stays unset, and the order must come from elsewhere.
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
  // The names decide only if exactly one of the dated columns is named as a date. With two such
  // names, or none, the question stays open and all the dated columns are listed.
  if (dated.size() > 1 && named.size() == 1) dated = named;
  if (dated.size() > 1) {
    // This choice is the first one made, so there is no draw column or number column to suggest
    // yet.
    return ambiguous(_("more than one column holds dates, and which is the draws' cannot be told"), dated, -1, {},
                     dated.front());
  }
  if (!dated.empty()) shape.dateColumn = dated.front();
  return Outcome::fine;
}

// Needs shape.dateColumn, so it runs after chooseColumns. An order given by the user is taken as
// it is; the facts of the column are weighed only where none was given and some date leaves the
// order open. If both orders fit, the source is refused, since a wrong guess would swap days and
// months without a sign.
Outcome Import::chooseDateOrder() {
  // A date column named by position may lie past the facts gathered, and then there is nothing
  // here to judge.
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
  // Where neither order fits, the line above has fallen through to month first, and this sets it
  // back to unknown.
  if (!column.dayFirstFits && !column.monthFirstFits) shape.dateOrder = DateOrder::unknown;
  return Outcome::fine;
}

// The date column for a suggested command line: where the user named it.
int32_t Import::namedDate() const { return dateRef.empty() ? -1 : shape.dateColumn; }

// Unset columns are negative and the caller asks about indices from 0 up, so an unset draw or date
// column matches nothing.
bool Import::taken(int32_t column) const {
  return column == shape.drawColumn || column == shape.dateColumn ||
         std::find(shape.numberColumns.begin(), shape.numberColumns.end(), column) != shape.numberColumns.end();
}

// Settles the date column first, then what the user named, then the draw number, and last the
// numbers from the columns left over. The order matters, as each step leaves out the columns
// already taken. Outcome::usage means the command line contradicts itself or the source's header;
// Outcome::refused means the source does not tell enough, or holds too few number columns.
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
  // Does not check its index. A column named by the user can lie past the facts, which is why the
  // test against width comes before the use of at below.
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
  // Columns already named or holding the dates are passed over, so they can be counted neither as
  // numbers nor as a draw number.
  for (int32_t column = 0; column < width; ++column) {
    if (taken(column)) continue;
    if (at(column).single()) singles.push_back(column);
    if (at(column).several()) several.push_back(column);
  }
  // What a draw number looks like without a name to tell: present on every draw row, and running
  // in one direction throughout. A column with gaps, or one that goes up and down as drawn numbers
  // do, fails this.
  const auto full = [&](int32_t column) {
    return at(column).filled == drawRows && (at(column).rising || at(column).falling);
  };
  const bool numbersKnown = !shape.numberColumns.empty();
  // A column with fields such as "5 12 23" is taken to hold whole draws, so the columns of single
  // numbers beside it are left as candidates for the draw number only.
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
    // A telling name is enough by itself; whether the values rise or fall is not asked.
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
        // Without a header no column has a name, so each one that passes full() counts as steady.
        const bool hasName = static_cast<size_t>(column) < header.size() && !trimBlanks(header[column]).empty();
        (hasName ? namedOtherwise : steady).push_back(column);
      }
      // Asks only where no nameless column fits either. With the numbers named by the user such a
      // column is simply ignored, and the draws go without draw numbers.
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
      // With six numbers wanted and seven columns, a first column that only rises and a last one
      // that does not make the first the draw number. Where both or neither are steady, all seven
      // stay in singles and the count below refuses them as ambiguous.
      if (first != last && header.empty()) shape.drawColumn = first ? singles.front() : singles.back();
    }
    // The draw column just chosen is still in singles and would be counted as one of the numbers.
    // If none was chosen the value is negative and nothing is removed.
    singles.erase(std::remove(singles.begin(), singles.end(), shape.drawColumn), singles.end());
  } else {
    singles.erase(std::remove(singles.begin(), singles.end(), shape.drawColumn), singles.end());
  }
  // The user's own list of number columns is final here; whether the fields really hold numbers is
  // judged row by row in takeDraw.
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
  // Too many candidates are refused, not cut down to the first few, since one of them may be a
  // bonus or a prize count. The likeliest ones appear only in the suggested command.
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

// ---- the draws

void Import::takeDraw(const SourceRow& row) {
  // Gathers the row's numbers into found, in the order of shape.numberColumns, then reads the draw
  // number and the date. The first field that cannot be read files one problem and ends the row
  // before anything is appended, which keeps the vectors of draws in step with each other.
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
    // Remembers a column whose field gave several numbers, so that the bonus note can name it.
    if (found.size() - before > 1) fieldOfMost = column;
  }
  // Stays 0 where the source has no draw number column; finishImport then replaces it with a count
  // from the oldest draw.
  uint64_t drawNumber = 0;
  if (shape.drawColumn >= 0) {
    const std::string_view field = trimBlanks(fieldAt(row.fields, shape.drawColumn));
    // Exactly one integer is wanted: a field holding "12 13" is as bad here as one holding words.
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
    // 0 stands for no date, so a field that cannot be read and a reading that dateValue turns into
    // 0 end in the same message.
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
  // Keeps the row whole or not at all. Too few numbers are a problem, but too many are not: the
  // first ones, as many as a draw has, are the draw, and the rest are dropped as its bonus.
  const auto wanted = static_cast<size_t>(numbers);
  if (found.size() < wanted) {
    problems.fewest = std::min(problems.fewest, found.size());
    badLine(line, LineProblem::tooFew,
            formatText(ngettext("%zu number on this line, %d needed", "%zu numbers on this line, %d needed",
                                static_cast<unsigned long>(found.size())),
                       found.size(), numbers));
    return;
  }
  // An empty bonusNote marks the first row with numbers to spare; later rows are cut the same way
  // without another note. With --numbers 6, a field of seven numbers keeps the first six and the
  // note names its line.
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
  // Two words of 64 bits form a set of the values seen so far: 5 is bit 5 of seenLow, and 70 is
  // bit 6 of seenHigh. This covers values up to 127, so a pool larger than that would need a wider
  // set.
  uint64_t seenLow = 0;
  uint64_t seenHigh = 0;
  // runImport limits numbers to kMostNumbersPerDraw, so the loop below cannot run past this array.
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
      // The loop goes on after a bad number, so that one line can report each of its faults at
      // once.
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
  // After a fault draw has places that were never set, so it must not be stored.
  if (!sound) return;
  // The four vectors grow together: the draw at index i has its number, date and line at i, and
  // its drawn numbers start at i * wanted in drawn. The ordering and the writing rely on this, so
  // nothing may be appended to one of them alone.
  drawNumbers.push_back(drawNumber);
  dates.push_back(date);
  lines.push_back(line);
  drawn.insert(drawn.end(), draw, draw + wanted);
}

// The second reading: the draws taken from the rows the first found.
bool Import::take(const SourceRow& row) {
  // Counts rows outside the draws too, because takeAgain compares the total with that of the first
  // reading.
  const size_t index = rowsTaken++;
  // The range is half open: firstDraw is the first row taken and endOfDraws is the one after the
  // last. Rows on either side are passed over without a problem.
  if (index < firstDraw || index >= endOfDraws) return true;
  if (!rowHoldsNumbers(row.fields, values)) {
    // The fields are joined again with the source's own separator, so that the message resembles
    // the line the user will look for.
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

}  // namespace importing

namespace {

// lottery-digits takes at most this many draws at its prompt.
constexpr int64_t kMostDrawsTyped = 365;

using importing::Import;
using importing::kReportName;
using importing::Outcome;

// Returns the exit code as well as printing, so a caller can report and leave in one statement. It
// serves failures to read or write too; optionError adds the pointer to the help, which is of use
// only for a mistake in the options.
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
  // The draws themselves are not moved: the result holds their indices, with the newest at
  // order[0]. With byDate or byNumber set there must be at least one draw, as the first and the
  // last are compared to find the source's direction.
  const size_t count = import.drawNumbers.size();
  std::vector<uint32_t> order(count);
  for (uint32_t at = 0; at < count; ++at) order[at] = at;
  if (byDate || byNumber) {
    // Draws of one day in the source's own direction: the later line is the
    // later draw where the source runs oldest first.
    const bool risingSource = byDate ? import.dates.front() < import.dates.back()
                                     : import.drawNumbers.front() < import.drawNumbers.back();
    // Compares dates, then draw numbers, then places in the source. The last step leaves no two
    // draws equal, so std::sort gives one fixed order although it is not stable.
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
    // Under --newest-first there is nothing to do, as the indices already run from the first row
    // to the last.
    std::reverse(order.begin(), order.end());
  }
  return order;
}

// lottery-digits needs its report file there already: an empty one is made
// where none is. Returns whether one was made.
bool makeReportFile(const std::string& output) {
  // Beside the output, in the folder part of its path as it was given.
  const std::string report = output.substr(0, platform::fileNameStart(output.c_str())) + kReportName;
  // A report that is there already is left alone, and false merely keeps the line about it out of
  // the summary.
  if (platform::nameExists(report.c_str())) return false;
  // Made here or not at all, never an existing file reused.
  std::FILE* made = platform::createNewStream(report.c_str());
  // Failing to make the report does not fail the import, as the draws file has been written by
  // then.
  if (made == nullptr) return false;
  return std::fclose(made) == 0;
}

// The reader takes a plain function and an untyped context. importFrom and takeAgain pass the
// address of the Import as that context, which is what makes the casts valid.
bool scanRow(void* context, const SourceRow& row) { return static_cast<Import*>(context)->scan(row); }
bool takeRow(void* context, const SourceRow& row) { return static_cast<Import*>(context)->take(row); }

// What was written, and what the user should know of how: the dates, the
// numbering, the bonus left out, the rows left out, the four digits kept,
// the report file made, and what to type next.
void printSummary(const Import& import, const std::vector<uint32_t>& order, bool reportMade) {
  // order must hold at least one draw, since its front and back are read at once. It runs newest
  // first, so "first" is the newest draw and "last" the oldest.
  const ImportOptions& options = *import.options;
  const bool byDate = import.shape.dateColumn >= 0;
  const bool byNumber = import.shape.drawColumn >= 0;
  const auto count = static_cast<unsigned long>(order.size());
  const auto first = static_cast<unsigned long long>(import.drawNumbers[order.front()]);
  const auto last = static_cast<unsigned long long>(import.drawNumbers[order.back()]);
  const char* const output = import.outputName.c_str();
  if (count == 1) {
    printOut(_("%s: 1 draw of %d of %d written, draw %llu\n"), output, import.numbers, import.pool, first);
  } else {
    printOut(ngettext("%s: %lu draw of %d of %d written, draw %llu first and draw %llu last\n",
                         "%s: %lu draws of %d of %d written, draw %llu first and draw %llu last\n", count),
                output, count, import.numbers, import.pool, first, last);
  }
  if (byDate) {
    char newest[11];
    char oldest[11];
    formatDate(import.dates[order.front()], newest);
    formatDate(import.dates[order.back()], oldest);
    printOut(_("Dates from column %s: the newest %s, the oldest %s\n"),
                import.columnLabel(import.shape.dateColumn).c_str(), newest, oldest);
  }
  if (!byNumber) {
    printOut(byDate ? _("The source has no draw numbers: the draws are numbered from 1, the oldest\n")
                       : (options.newestFirst
                              ? _("The source has no draw numbers nor dates: as --newest-first says, its first draw "
                                  "is the newest, and the draws are numbered from 1, the oldest\n")
                              : _("The source has no draw numbers nor dates: as --oldest-first says, its first draw "
                                  "is the oldest, and the draws are numbered from 1, the oldest\n")));
  }
  if (byDate && byNumber) {
    // Written by the dates; where the draw numbers run the other way, check
    // would say so too.
    for (size_t at = 1; at < order.size(); ++at) {
      // Newest first, the draw numbers should fall from one entry to the next, and the first rise
      // is reported. For the numbers 12, 10, 11 that is the line of 11; one example is enough, so
      // the loop then stops.
      if (import.drawNumbers[order[at]] <= import.drawNumbers[order[at - 1]]) continue;
      printOut(_("Line %lld: the dates and the draw numbers tell opposite orders; the order is judged by the "
                    "dates\n"),
                  static_cast<long long>(import.lines[order[at]]));
      break;
    }
  }
  if ((byDate || byNumber) && (options.newestFirst || options.oldestFirst)) {
    printOut(byDate ? _("The order comes from the dates; %s is not needed\n")
                       : _("The order comes from the draw numbers; %s is not needed\n"),
                options.newestFirst ? "--newest-first" : "--oldest-first");
  }
  if (!import.bonusNote.empty()) printOut("%s\n", import.bonusNote.c_str());
  for (const std::string& note : import.notes) printOut("%s\n", note.c_str());
  for (const uint32_t draw : order) {
    const uint64_t number = import.drawNumbers[draw];
    // Looks for the first number too long for the file and shows it as the example: 12345 is kept
    // as 2345. Only one is printed, however many there are.
    if (number < kDrawNumberWrap) continue;
    printOut(_("Draw numbers past 9999 keep their last four digits in the file (draw %llu is written as "
                  "%04llu); repeated draws were judged on the whole numbers\n"),
                static_cast<unsigned long long>(number), static_cast<unsigned long long>(number % kDrawNumberWrap));
    break;
  }
  if (reportMade) {
    printOut(_("%s made, empty, beside it: lottery-digits writes its report there\n"), kReportName);
  }
  // The smaller of the count and the prompt's limit: 40 draws give 40, and 1200 give 365.
  const long long most = static_cast<long long>(count) < kMostDrawsTyped ? static_cast<long long>(count)
                                                                          : kMostDrawsTyped;
  printOut(_("At the prompt of lottery-digits, type a number of draws from 1 to %lld\n"), most);
}

// The first reading's refusals: a source that cannot be read, or not as text,
// or whose separator cannot be told. kExitSuccess where there is none.
int refusalOfReading(const Import& import, const SourceReading& reading) {
  // Only the first fault that applies is reported, with failures of memory, reading and copying
  // ahead of faults in the text. Those failures return kExitUsage, while a source that was read
  // but cannot be accepted returns kExitProblems.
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
  // rival is a second separator that fits the first lines as well as the one found; zero means
  // there was no such doubt.
  if (reading.rival != 0) {
    printError(
                 _("lottery-draws: %s: the fields may be separated by %s or by %s, and the first lines cannot tell "
                   "which; name the separator with --delimiter\n"),
                 name, showByte(static_cast<uint8_t>(reading.separator)).c_str(),
                 showByte(static_cast<uint8_t>(reading.rival)).c_str());
    return kExitProblems;
  }
  // Here and in the next two tests a line of 0 means that nothing of the kind was found.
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
  // The steps depend on each other: the reading gathers the facts, the header must be found before
  // column names can be resolved, and the date order is judged on the column chosen. The draws are
  // taken only after that, since taking them needs the finished shape.
  const ImportOptions& options = *import.options;
  SourceOptions sourceOptions;
  if (!options.encoding.empty()) sourceOptions.encoding = options.encoding.c_str();
  char separator = 0;
  // The result needs no check, because runImport has already refused a delimiter that cannot be
  // read.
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
  // Closes the copy on every way out of this function, exceptions included, and closing it is what
  // lets the system remove the temporary file. It holds null where no copy was made. The source
  // itself is not closed here; runImport does that.
  struct Closing {
    std::FILE* file;
    ~Closing() {
      if (file != nullptr) std::fclose(file);
    }
  } closing{copy};
  const SourceReading reading = readDelimitedSource(file, scanRow, &import, sourceOptions);
  import.separator = reading.separator;
  // Comes before the test for draws: a reading that broke off may have found none, and the user
  // should hear of the failure instead.
  const int refused = refusalOfReading(import, reading);
  if (refused != kExitSuccess) return refused;
  if (import.firstDraw == Import::kNoRow) {
    printError(_("lottery-draws: %s holds no draws; %s is not written\n"), name, import.outputName.c_str());
    return kExitProblems;
  }
  import.findHeader();
  Outcome outcome = import.chooseColumns();
  if (outcome == Outcome::fine) outcome = import.chooseDateOrder();
  // The message was printed where the fault was found, so only the pointer to the help is added.
  if (outcome == Outcome::usage) {
    pointToHelp();
    return kExitUsage;
  }
  if (outcome == Outcome::refused) return kExitProblems;
  // If the records do not serve, draws already taken from them have to be forgotten before the
  // second reading, or they would be counted twice.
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
  // The first reading left the stream further on, so it goes back to the start. For the copy the
  // seek has a second use: C requires a repositioning or a flush between writing to a stream and
  // reading from it.
  if (std::fseek(again, 0, SEEK_SET) != 0) {
    return usageError(formatText(_("cannot read %s again: %s"), name, std::strerror(errno)));
  }
  // The copy may be the very stream now being read, so nothing must be written to it during this
  // reading. sourceOptions was passed by value, and the caller's own stays as it was.
  sourceOptions.copyTo = nullptr;
  const SourceReading second = readDelimitedSource(again, takeRow, &import, sourceOptions);
  if (second.outOfMemory) return usageError(_("out of memory"));
  if (second.readFailed || second.copyFailed) {
    return usageError(formatText(_("cannot read %s: %s"), name, std::strerror(second.error)));
  }
  // take() picks rows by the positions found in the first reading, so the second must split the
  // source in the same way. A different count of rows, another separator or a fault that was not
  // there before means those positions no longer hold.
  if (import.rowsTaken != import.rows || second.longRowLine > 0 || second.badByteLine > 0 || second.rival != 0 ||
      second.separator != reading.separator) {
    return usageError(formatText(_("%s changed while it was read"), name));
  }
  return kExitSuccess;
}

// The draws judged as a whole, written, and the summary printed.
int finishImport(Import& import) {
  // Collects the problems of the whole source before refusing it, so the user sees them together.
  // Nothing is written until the list has been found empty.
  const ImportOptions& options = *import.options;
  const char* const name = import.sourceName.c_str();

  const bool byDate = import.shape.dateColumn >= 0;
  const bool byNumber = import.shape.drawColumn >= 0;
  // The missing order is raised only where the rows are otherwise sound; with problems on the
  // list, those are reported first.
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
    // Puts equal draw numbers side by side, the earlier line first, so that comparing neighbours
    // finds each repeat.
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
  // Covers the problems of single rows and the repeats filed just above. A single one refuses the
  // whole source, so the file is not written with draws left out.
  if (!import.problems.messages.empty()) {
    import.printProblems();
    printError(_("lottery-draws: %s refused; %s is not written\n"), name, import.outputName.c_str());
    return kExitProblems;
  }

  // Hands over the addresses of the vectors, not copies, so import and order must stay unchanged
  // until the file is written. Without a date column the dates are only placeholders, and null is
  // passed in their place.
  const DrawsToWrite draws{import.numbers, import.pool, &import.drawNumbers, &import.drawn, &order,
                           byDate ? &import.dates : nullptr};
  const WriteResult written = writeDrawsFile(options.output, draws, options.force);
  if (written.outcome != WriteOutcome::written) return usageError(describeWriteResult(import.outputName, written));
  // Comes after the draws file is known to be written, so that a failed import leaves no empty
  // report behind.
  const bool reportMade = makeReportFile(options.output);

  printSummary(import, order, reportMade);
  return kExitSuccess;
}

}  // namespace

// Checks the options first, then whether the output can be written, and opens the source last, so
// that a mistake in the command is reported before a long reading starts.
int runImport(const ImportOptions& options) {
  Import import{};
  import.options = &options;
  if (!readCount(options.numbers, 1, kMostNumbersPerDraw, import.numbers)) {
    return optionError(formatText(_("--numbers must be a number from 1 to %d, not \"%s\""), kMostNumbersPerDraw,
                                 shownText(options.numbers).c_str()));
  }
  // Needs import.numbers from the check above: the numbers of a draw all differ, so a draw of 6
  // needs a pool of at least 6.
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
    // item receives the part of the list that is at fault, so the message can quote that part
    // alone.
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
  // Read here only so that a bad delimiter is refused early; importFrom reads it again to use it.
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
  constexpr size_t kLongestNameShown = 4096;
  import.outputName = shownText(options.output, kLongestNameShown);
  // In this early look WriteOutcome::written means only that nothing stands in the way.
  // writeDrawsFile gets force again and returns its own result later.
  const WriteResult looked = lookAtOutput(options.output, options.force);
  if (looked.outcome != WriteOutcome::written) return usageError(describeWriteResult(import.outputName, looked));
  const bool standardInput = options.source == "-";
  import.sourceName = standardInput ? std::string(_("standard input")) : shownText(options.source, kLongestNameShown);
  InputFile source = openInput(options.source, true);
  if (source.file == nullptr) return usageError(source.refusal);
  int code = kExitUsage;
  // Running out of memory is caught here so that the user gets a message and closeInput below
  // still runs.
  try {
    // A pipe named as the source (/dev/stdin, say) can be read once only, as standard input.
    const bool readOnce = standardInput || std::fseek(source.file, 0, SEEK_CUR) != 0;
    // readOnce rests on a seek by zero bytes, which moves nothing but fails on a stream that
    // cannot be positioned, such as a pipe. Standard input is treated as readable once even where
    // it comes from a file.
    code = importFrom(import, source.file, readOnce);
  } catch (const std::bad_alloc&) {
    code = usageError(_("out of memory"));
  }
  closeInput(source);
  return code;
}

}  // namespace draws
