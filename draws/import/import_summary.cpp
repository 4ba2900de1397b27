/*
 * Tells the user on standard output what an import wrote and how its draws were read and ordered.
 * printSummary starts with the count and the first and last draw, goes on to dates, numbering and
 * order, then passes on the notes gathered by earlier steps, and ends with what to type at the
 * prompt; printOrderNotes is its part for questions of order. Both walk DrawOrder's newestFirst,
 * whose entries index the arrays of TakenDraws, so they have to run after the draws are taken and
 * ordered. They change none of what they are given.
 */
#include "draws/import/import_state.h"

#include "draws/draws_format.h"
#include "draws/import_limits.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "layouts/limits.h"

namespace draws::importing {

namespace {

// lottery-digits takes at most this many draws at its prompt.
constexpr int64_t kMostDrawsTyped = layouts::kMaxDraws;

// How the order was told, where the user should know: the dates and the
// draw numbers at odds, dates that did not tell it, an option not needed.
void printOrderNotes(const ImportOptions& options, const Shape& shape, const TakenDraws& draws,
                     const DrawOrder& drawOrder) {
  const std::vector<uint32_t>& order = drawOrder.newestFirst;
  const bool byDate = shape.dateColumn >= 0;
  const bool byNumber = shape.drawColumn >= 0;
  if (byDate && byNumber) {
    // Written by the dates; where the draw numbers run the other way, check
    // would say so too.
    for (size_t at = 1; at < order.size(); ++at) {
      // From newest to oldest the draw numbers should fall, so the first rise is the one reported.
      // With draw 5 dated 2023-12-23 and draw 7 dated 2023-12-20, position 1 compares 7 with 5 and
      // names the source line of draw 7. The break keeps a source numbered the other way
      // throughout to a single note.
      if (draws.drawNumbers[order[at]] <= draws.drawNumbers[order[at - 1]]) continue;
      printOut(_("Line %lld: the dates and the draw numbers tell opposite orders; the order is judged by the "
                    "dates\n"),
                  static_cast<long long>(draws.lines[order[at]]));
      break;
    }
  }
  if (byDate && drawOrder.told == OrderTold::drawNumbers) {
    printOut(_("The dates do not tell the order of the draws; the draw numbers do\n"));
  }
  if (byDate && drawOrder.told == OrderTold::option) {
    printOut(options.newestFirst
                 ? _("The dates do not tell the order of the draws: as --newest-first says, its first draw is the "
                     "newest\n")
                 : _("The dates do not tell the order of the draws: as --oldest-first says, its first draw is the "
                     "oldest\n"));
  }
  // Where the option itself decided, its wording is elsewhere: just above for dated sources, in
  // printSummary for those with neither dates nor draw numbers.
  if (drawOrder.told != OrderTold::option && (options.newestFirst || options.oldestFirst)) {
    printOut(drawOrder.told == OrderTold::dates ? _("The order comes from the dates; %s is not needed\n")
                                                : _("The order comes from the draw numbers; %s is not needed\n"),
             options.newestFirst ? "--newest-first" : "--oldest-first");
  }
}

}  // namespace

// What was written, and what the user should know of how: the dates, the
// numbering, the bonus left out, the rows left out, the four digits kept,
// the report file made, and what to type next.
void printSummary(const Request& request, const Survey& survey, const Shape& shape, const TakenDraws& draws,
                  const DrawOrder& drawOrder, bool reportMade) {
  const std::vector<uint32_t>& order = drawOrder.newestFirst;
  const ImportOptions& options = *request.options;
  const bool byDate = shape.dateColumn >= 0;
  const bool byNumber = shape.drawColumn >= 0;
  const auto count = static_cast<unsigned long>(order.size());
  // front() and back() need at least one draw, so an empty order has to be turned away before this
  // call. The numbers are shown whole: draw 10001 is named so here though the file holds 0001.
  const auto first = static_cast<unsigned long long>(draws.drawNumbers[order.front()]);
  const auto last = static_cast<unsigned long long>(draws.drawNumbers[order.back()]);
  const char* const output = request.outputName.c_str();
  if (count == 1) {
    printOut(_("%s: 1 draw of %d of %d written, draw %llu\n"), output, request.numbers, request.pool, first);
  } else {
    printOut(ngettext("%s: %lu draw of %d of %d written, draw %llu first and draw %llu last\n",
                         "%s: %lu draws of %d of %d written, draw %llu first and draw %llu last\n", count),
                output, count, request.numbers, request.pool, first, last);
  }
  if (byDate) {
    // Ten characters of a date such as 2023-09-27 and the terminating zero.
    char newest[11];
    char oldest[11];
    formatDate(draws.dates[order.front()], newest);
    formatDate(draws.dates[order.back()], oldest);
    printOut(_("Dates from column %s: the newest %s, the oldest %s\n"),
                columnLabel(survey.header, shape.dateColumn).c_str(), newest, oldest);
    if (survey.facts[static_cast<size_t>(shape.dateColumn)].anyTwoDigitYear) {
      printOut(_("Years of two digits are read as 1969 to 2068: 69 to 99 as 1969 to 1999, 00 to 68 as 2000 to "
                 "2068\n"));
    }
  }
  // With neither dates nor draw numbers an option is what told the order, so the last branch takes
  // "not newestFirst" to mean --oldest-first.
  if (!byNumber) {
    printOut(byDate ? _("The source has no draw numbers: the draws are numbered from 1, the oldest\n")
                       : (options.newestFirst
                              ? _("The source has no draw numbers nor dates: as --newest-first says, its first draw "
                                  "is the newest, and the draws are numbered from 1, the oldest\n")
                              : _("The source has no draw numbers nor dates: as --oldest-first says, its first draw "
                                  "is the oldest, and the draws are numbered from 1, the oldest\n")));
  }
  printOrderNotes(options, shape, draws, drawOrder);
  if (!draws.bonusNote.empty()) printOut("%s\n", draws.bonusNote.c_str());
  for (const std::string& note : shape.notes) printOut("%s\n", note.c_str());
  for (const std::string& note : survey.notes) printOut("%s\n", note.c_str());
  for (const std::string& note : draws.notes) printOut("%s\n", note.c_str());
  // Stops at the newest draw whose number wraps, which serves as the one example for the whole
  // file: 10001 leaves 1, shown as 0001.
  for (const uint32_t draw : order) {
    const uint64_t number = draws.drawNumbers[draw];
    if (number < kDrawNumberWrap) continue;
    printOut(_("Draw numbers past 9999 keep their last four digits in the file (draw %llu is written as "
                  "%04llu); repeated draws were judged on the whole numbers\n"),
                static_cast<unsigned long long>(number), static_cast<unsigned long long>(number % kDrawNumberWrap));
    break;
  }
  if (reportMade) {
    printOut(_("%s made, empty, beside it: lottery-digits writes its report there\n"), kReportFileName);
  }
  // A history longer than the prompt accepts is offered up to kMostDrawsTyped, a shorter one up to
  // its own count.
  const long long most = static_cast<long long>(count) < kMostDrawsTyped ? static_cast<long long>(count)
                                                                          : kMostDrawsTyped;
  printOut(_("At the prompt of lottery-digits, type a number of draws from 1 to %lld\n"), most);
}

}  // namespace draws::importing
