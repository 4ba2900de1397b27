/*
 * Writes the ticket report as plain text for a terminal, and holds two helpers, ticketNumbers and
 * stretchPercent, that the HTML page uses too. ticketText appends its parts in reading order: the
 * heading, the table of match counts with bars, the matched draws if there are any, the longest
 * stretch and a closing remark. It reads the count through report.counted, which must still exist.
 * Each part ends its own lines, so the next can be appended directly.
 */
#include <algorithm>
#include <string>

#include "draws/figures.h"
#include "draws/messages.h"
#include "draws/period.h"
#include "draws/text_table.h"
#include "draws/ticket/ticket_formats.h"

namespace draws {

// The comma goes before each number but the first, so a count of 0 gives an empty string and 1
// gives the number alone.
std::string ticketNumbers(const int32_t* numbers, size_t count) {
  std::string list;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) list += ", ";
    list += std::to_string(numbers[i]);
  }
  return list;
}

// Catches the chances that one decimal would round to 0.0 or 100.0: 0.0004 gives "less than 0.1 %"
// and 0.9996 "more than 99.9 %", while 0.0006 and 0.9994 are rounded as usual. An exact 0 or 1
// passes both tests and is shown as the number it is.
std::string stretchPercent(double chance) {
  constexpr double kShown = 0.001;  // one decimal of a percentage
  if (chance > 0 && chance < kShown / 2) return _("less than 0.1 %");
  if (chance < 1 && chance > 1 - kShown / 2) return _("more than 99.9 %");
  return localFixed(chance * 100, 1) + " %";
}

namespace {

// A date of 0 means none is known, and the draw's number then stands alone.
std::string drawWithDate(const DrawSeen& draw) {
  if (draw.date == 0) return formatText(_("draw %d"), draw.drawNumber);
  return formatText(_("draw %d of %s"), draw.drawNumber, isoDate(draw.date).c_str());
}

}  // namespace

std::string ticketText(const TicketReport& report) {
  const TicketCounted& counted = *report.counted;
  const Lottery& lottery = counted.lottery;
  std::string text;
  if (!report.title.empty()) text += report.title + '\n';
  text += formatText(_("%s: lottery %d of %d, %s"), report.path.c_str(), lottery.numbersPerDraw, lottery.poolSize,
                     describePeriod(counted.span).c_str());
  text += '\n';
  text += formatText(ngettext("Ticket of %zu number: %s\n", "Ticket of %zu numbers: %s\n",
                              static_cast<unsigned long>(report.ticket.size())),
                     report.ticket.size(), ticketNumbers(report.ticket.data(), report.ticket.size()).c_str());
  text += '\n';

  Table table;
  table.rows.push_back({_("Matches"), _("Draws"), _("Chance gives"), _("z")});
  // One maximum over the draws and the expected values sets the scale of every bar, so lengths can
  // be compared between rows and the chance mark is on the same scale.
  double largest = 0;
  for (const MatchRow& row : report.rows) largest = std::max({largest, double(row.draws), row.expected});
  for (const MatchRow& row : report.rows) {
    table.rows.push_back({std::to_string(row.matches), std::to_string(row.draws), localFixed(row.expected, 3),
                          zText(row.hasZ, row.z)});
    // One bar for each row of figures and none for the header row, so the two lists differ in
    // length by one.
    table.bars.push_back(bar(double(row.draws), row.expected, scaleFor(largest)));
  }
  table.appendTo(text);
  text += formatText(_("%s the draws, %s what chance gives on average; z: how many standard deviations from it\n"),
                     kBarCell, kChanceMark);
  text += '\n';

  // Protects listedCounts[0] below, which has a meaning only when a count is listed.
  if (report.countsListed > 0) {
    const int32_t high = report.listedCounts[0];
    // The casts make the arguments match %lld, whatever type size_t and int64_t are on the
    // platform.
    const auto shown = static_cast<long long>(report.listed.size());
    const auto of = static_cast<long long>(report.listedOf);
    if (report.countsListed == 2) {
      // Each case is a whole message of its own, so a translator can order the words freely; the
      // plural follows the second count, which stands next to the noun.
      text += formatText(ngettext("Draws with %d or %d match, newest first, %lld of %lld:\n",
                                  "Draws with %d or %d matches, newest first, %lld of %lld:\n",
                                  static_cast<unsigned long>(report.listedCounts[1])),
                         high, report.listedCounts[1], shown, of);
    } else {
      text += formatText(ngettext("Draws with %d match, newest first, %lld of %lld:\n",
                                  "Draws with %d matches, newest first, %lld of %lld:\n",
                                  static_cast<unsigned long>(high)),
                         high, shown, of);
    }
    Table draws;
    draws.rows.push_back({_("Draw"), _("Date"), _("Matches"), _("Numbers matched")});
    for (const MatchedDraw& matched : report.listed) {
      draws.rows.push_back({std::to_string(matched.draw.drawNumber),
                            matched.draw.date != 0 ? isoDate(matched.draw.date) : std::string(kNoValue),
                            std::to_string(matched.matches),
                            matched.matches > 0 ? ticketNumbers(matched.numbers, size_t(matched.matches))
                                                : std::string(kNoValue)});
      // An empty bar for each draw keeps the same pairing of bars and rows as in the first table,
      // though nothing is drawn.
      draws.bars.emplace_back();
    }
    draws.appendTo(text);
    text += '\n';
  }

  const Stretch& stretch = counted.longestQuiet;
  // Without a stretch there are no end draws to name and no chance to give, so one sentence
  // replaces both lines.
  if (stretch.length == 0) {
    text += _("Every draw counted holds 2 or more of the ticket's numbers: there is no stretch with fewer\n");
  } else {
    text += formatText(ngettext("Longest stretch with fewer than 2 matches: %lld draw in a row, from %s to %s\n",
                                "Longest stretch with fewer than 2 matches: %lld draws in a row, from %s to %s\n",
                                static_cast<unsigned long>(stretch.length)),
                       static_cast<long long>(stretch.length), drawWithDate(stretch.oldest).c_str(),
                       drawWithDate(stretch.newest).c_str());
    // The plural here depends on the draws counted, not on the length of the stretch as in the
    // line before.
    text += formatText(ngettext("Chance that %lld draw holds a stretch this long or longer somewhere: %s\n",
                                "Chance that %lld draws hold a stretch this long or longer somewhere: %s\n",
                                static_cast<unsigned long>(counted.draws)),
                       static_cast<long long>(counted.draws), stretchPercent(report.stretchChance).c_str());
  }
  text += _("The chances of a ticket are the same in every draw: these figures describe the history, not the next "
            "draw.\n");
  return text;
}

}  // namespace draws
