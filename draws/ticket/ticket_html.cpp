/*
 * Builds the HTML page of a ticket report by appending to one string from the doctype to the
 * closing tag. ticketHtml takes the rows, listed draws and chance from the report, and the
 * lottery, period and longest stretch from the count that report.counted points to, which must
 * still exist. Titles, captions and sentences are put together first and escaped afterwards, while
 * the style and the finished chart go in as markup. The chart and the last table are both made
 * from report.rows, so they give the same figures.
 */
#include <algorithm>
#include <string>

#include "draws/figures.h"
#include "draws/html_chart.h"
#include "draws/messages.h"
#include "draws/period.h"
#include "draws/ticket/ticket_formats.h"

namespace draws {

namespace {

// A message shared with the text, whose line end a page has no use for.
std::string sentence(std::string text) {
  // Takes off one line end at most. The test for empty text comes first because back() on an empty
  // string is undefined.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  // Escaping comes after the values are filled in, so a '<' or '&' in a file path or a translation
  // shows as a character and does not become markup.
  return escaped(text);
}

std::string expectedText(double expected) { return localFixed(expected, 3); }
// A row without a z gets a dash, since its z field holds nothing to show.
std::string zText(const MatchRow& row) { return row.hasZ ? localFixed(row.z, 2) : "\u2014"; }

// ngettext chooses the plural form by the rules of the user's language, so the count is passed
// twice: once to choose the form and once to fill %d.
std::string matchesText(int32_t matches) {
  return formatText(ngettext("%d match", "%d matches", static_cast<unsigned long>(matches)), matches);
}

// Draws one group of two bars for each row of the report. In a group 54 wide the dark bar covers 6
// to 26 and the grey one 27 to 47, which leaves a gap of 1 between them and 7 before the next
// group; a change of one of these numbers needs the others checked.
std::string matchChart(const TicketReport& report) {
  Chart chart{};
  chart.id = "matches";
  chart.title = _("Matches: the draws of each count beside what chance gives");
  chart.xLabel = _("Matches");
  chart.yLabel = _("Draws");
  chart.groups = static_cast<int32_t>(report.rows.size());
  chart.groupWidth = 54;
  // The axis must hold both kinds of bar. With 3 draws where chance gives 4.2, the largest is 4.2;
  // the draws alone would leave the grey bar taller than the axis allows for.
  double largest = 0;
  for (const MatchRow& row : report.rows) largest = std::max({largest, double(row.draws), row.expected});
  chart.largest = axisTop(largest);
  for (const MatchRow& row : report.rows) {
    // The match count serves as the group's index too, which works because the rows start at 0
    // matches and go up by one. A row left out would put the later bars in the wrong groups.
    const std::string value = std::to_string(row.matches);
    // The tooltip carries figures in the user's language, while the data attributes hold plain
    // digits that a script can read in any language.
    chart.addBar("count", chart.xOf(row.matches) + 6, 20, double(row.draws),
                 matchesText(row.matches) + ": " + drawCountText(row.draws) + ", " +
                     formatText(_("chance gives %s"), expectedText(row.expected).c_str()),
                 "data-kind=\"matches\" data-value=\"" + value + "\" data-count=\"" + std::to_string(row.draws) +
                     "\"");
    chart.addBar("chance", chart.xOf(row.matches) + 27, 20, row.expected,
                 matchesText(row.matches) + ": " + formatText(_("chance gives %s"), expectedText(row.expected).c_str()),
                 "data-kind=\"matches-chance\" data-value=\"" + value + "\"");
    chart.addLabel(row.matches, value);
  }
  chart.description = _("Bar chart: for each count of the ticket's numbers drawn, a dark bar of the draws that held "
                        "it and a grey bar of what chance gives; the table below gives the same figures");
  return chart.page();
}

// A title given with the report wins; otherwise one is made from the ticket and the path. The
// result is not escaped yet, so the caller must do that wherever it goes into the page.
std::string heading(const TicketReport& report) {
  if (!report.title.empty()) return report.title;
  return formatText(_("Ticket %s in the draws of %s"),
                    ticketNumbers(report.ticket.data(), report.ticket.size()).c_str(), report.path.c_str());
}

// Needs at least one listed count, because it reads listedCounts[0] at once; ticketHtml calls it
// only after testing countsListed.
std::string listedHeading(const TicketReport& report) {
  const int32_t high = report.listedCounts[0];
  if (report.countsListed == 2) {
    // The plural follows the second number, the one next to the noun: for 2 and 1 the English form
    // is "Draws with 2 or 1 match".
    return formatText(ngettext("Draws with %d or %d match", "Draws with %d or %d matches",
                               static_cast<unsigned long>(report.listedCounts[1])),
                      high, report.listedCounts[1]);
  }
  return formatText(ngettext("Draws with %d match", "Draws with %d matches", static_cast<unsigned long>(high)), high);
}

}  // namespace

// Returns the whole page as one string and writes no file. Each section opened here is closed
// before the next one begins, and its aria-labelledby repeats the id of its heading, so the two
// must change together.
std::string ticketHtml(const TicketReport& report) {
  const TicketCounted& counted = *report.counted;
  const Lottery& lottery = counted.lottery;
  const std::string title = heading(report);
  // TRANSLATORS: the language of the page, as HTML names it.
  std::string page = "<!DOCTYPE html>\n<html lang=\"" + std::string(_("en")) + "\">\n<head>\n";
  page += "<meta charset=\"utf-8\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  page += "<title>" + escaped(title) + "</title>\n";
  page += kPageStyle;
  page += "</head>\n<body>\n<h1>" + escaped(title) + "<br><small class=\"period\">" +
          escaped(formatText(_("%s: lottery %d of %d, %s"), report.path.c_str(), lottery.numbersPerDraw,
                             lottery.poolSize, describePeriod(counted.span).c_str())) +
          "</small></h1>\n<p>" +
          sentence(formatText(ngettext("Ticket of %zu number: %s\n", "Ticket of %zu numbers: %s\n",
                                      static_cast<unsigned long>(report.ticket.size())),
                             report.ticket.size(), ticketNumbers(report.ticket.data(), report.ticket.size()).c_str()));
  page += "</p>\n<p class=\"verdict\">" +
          sentence(_("The chances of a ticket are the same in every draw: these figures describe the history, not "
                     "the next draw.\n")) +
          "</p>\n";

  page += "<section aria-labelledby=\"h-matches\">\n<h2 id=\"h-matches\">" + escaped(_("Matches")) + "</h2>\n<p>" +
          "<span class=\"key\" style=\"background:#2b5d9c\"></span> " + escaped(_("the draws that held it")) +
          " <span class=\"key\" style=\"background:#c9c9c9\"></span> " + escaped(_("what chance gives")) + "</p>\n";
  // The chart is markup already; escaping it would show its tags as text.
  page += matchChart(report);
  page += "</section>\n";

  // With no count listed the whole section is left out, heading included.
  if (report.countsListed > 0) {
    page += "<section aria-labelledby=\"h-listed\">\n<h2 id=\"h-listed\">" + escaped(listedHeading(report)) +
            "</h2>\n<table>\n<caption>" +
            escaped(formatText(_("Newest first, %lld of %lld"), static_cast<long long>(report.listed.size()),
                               static_cast<long long>(report.listedOf))) +
            "</caption>\n<thead><tr><th scope=\"col\">" + escaped(_("Draw")) + "</th><th scope=\"col\">" +
            escaped(_("Date")) + "</th><th scope=\"col\">" + escaped(_("Matches")) + "</th><th scope=\"col\">" +
            escaped(_("Numbers matched")) + "</th></tr></thead>\n";
    for (const MatchedDraw& matched : report.listed) {
      // A date of 0 means that the draw's line had none. Only the first matched.matches entries of
      // numbers are filled, so that count bounds the reading, and a draw without a match shows a
      // dash.
      page += "<tr><th scope=\"row\">" + std::to_string(matched.draw.drawNumber) + "</th><td>" +
              (matched.draw.date != 0 ? isoDate(matched.draw.date) : std::string("\u2014")) +
              "</td><td>" + std::to_string(matched.matches) + "</td><td>" +
              (matched.matches > 0 ? ticketNumbers(matched.numbers, size_t(matched.matches)) : "\u2014") +
              "</td></tr>\n";
    }
    page += "</table>\n</section>\n";
  }

  const Stretch& stretch = counted.longestQuiet;
  page += "<section aria-labelledby=\"h-stretch\">\n<h2 id=\"h-stretch\">" +
          escaped(_("The longest stretch with fewer than 2 matches")) + "</h2>\n<p>";
  // A length of 0 means there is no stretch, so its oldest and newest draws and its chance are not
  // read in that case.
  if (stretch.length == 0) {
    page += sentence(_("Every draw counted holds 2 or more of the ticket's numbers: there is no stretch with fewer\n"));
  } else {
    // The draws go from the oldest to the newest, though the list above is newest first: a stretch
    // of 3 reads "3 draws in a row, draw 118 to draw 120". The second sentence takes its plural
    // from the number of draws counted, not from the stretch. sentence() drops the line end of
    // that message, so the closing point follows the percentage directly.
    page += escaped(formatText(ngettext("%lld draw in a row, draw %d to draw %d",
                                        "%lld draws in a row, draw %d to draw %d",
                                        static_cast<unsigned long>(stretch.length)),
                               static_cast<long long>(stretch.length), stretch.oldest.drawNumber,
                               stretch.newest.drawNumber)) +
            ". " +
            sentence(formatText(ngettext("Chance that %lld draw holds a stretch this long or longer somewhere: %s\n",
                                        "Chance that %lld draws hold a stretch this long or longer somewhere: %s\n",
                                        static_cast<unsigned long>(counted.draws)),
                               static_cast<long long>(counted.draws), stretchPercent(report.stretchChance).c_str())) +
            ".";
  }
  page += "</p>\n</section>\n";

  // The figures behind the chart, for print and for a screen reader.
  page += "<section aria-labelledby=\"h-table\">\n<h2 id=\"h-table\">" + escaped(_("In figures")) +
          "</h2>\n<table>\n<thead><tr><th scope=\"col\">" + escaped(_("Matches")) + "</th><th scope=\"col\">" +
          escaped(_("Draws")) + "</th><th scope=\"col\">" + escaped(_("Chance gives")) +
          "</th><th scope=\"col\">z</th></tr></thead>\n";
  // The only place on the page where z appears; the chart and its tooltips leave it out.
  for (const MatchRow& row : report.rows) {
    page += "<tr><th scope=\"row\">" + std::to_string(row.matches) + "</th><td>" + std::to_string(row.draws) +
            "</td><td>" + expectedText(row.expected) + "</td><td>" + zText(row) + "</td></tr>\n";
  }
  page += "</table>\n</section>\n</body>\n</html>\n";
  return page;
}

}  // namespace draws
