/*
 * Builds the HTML report as one string, appended from the doctype down to the closing tag.
 * statsHtml reads a finished StatsReport and computes no statistics itself; it sets the order of
 * the page: the verdict and the lists of extremes first, then the charts, then tables repeating
 * the figures of the digits and the numbers. The chart helpers each fill a local Chart, fixing its
 * scale before any bar is added, and return its markup, while the list and verdict helpers return
 * smaller fragments. Nothing is shared between these functions but the report, which they only
 * read.
 */
#include <algorithm>
#include <string>

#include "draws/html_chart.h"
#include "draws/messages.h"
#include "draws/stats/stats_formats.h"
#include "draws/stats/stats_html_shapes.h"
#include "draws/stats/stats_words.h"

namespace draws {

namespace {

// One decimal, the same precision the tables give the expected counts, so that a tooltip and its
// table row agree.
std::string number(double value) { return localFixed(value, 1); }

// A hatching, so that a number never drawn reads apart from one long absent
// also in black and white.
constexpr const char kDefinitions[] =
    "<svg width=\"0\" height=\"0\" aria-hidden=\"true\" style=\"position:absolute\"><defs><pattern id=\"never\" "
    "width=\"4\" height=\"4\" patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\"><rect width=\"4\" "
    "height=\"4\" fill=\"#f3dcc6\"/><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"4\" stroke=\"#b5651d\" "
    "stroke-width=\"2\"/></pattern></defs></svg>\n";


// Draws two bars per digit, the count and the expected count, on one common scale.
std::string digitChart(const StatsReport& report) {
  Chart chart{};
  chart.id = "digits";
  chart.title = _("Digits: the count of each beside what chance gives");
  chart.xLabel = _("Digit");
  chart.yLabel = _("Count");
  chart.groups = kDigits;
  chart.groupWidth = 54;
  double largest = 0;
  // Both series go into the maximum, so neither kind of bar can outgrow the axis. The cast gives
  // the initializer list a single type, without which std::max would not compile.
  for (const DigitRow& row : report.digits) largest = std::max({largest, double(row.count), row.chance.expected});
  chart.largest = axisTop(largest);
  for (int32_t d = 0; d < kDigits; ++d) {
    const DigitRow& row = report.digits[d];
    const std::string digit = std::to_string(d);
    // Within a group 54 wide the count bar covers 6 to 26 and the chance bar 27 to 47, which
    // leaves 1 between the pair and 13 before the next digit's pair. The data attributes carry
    // plain std::to_string numbers, apart from the translated tooltip.
    chart.addBar("count", chart.xOf(d) + 6, 20, double(row.count),
                 formatText(_("Digit %d: %lld, chance gives %s"), d, static_cast<long long>(row.count),
                            number(row.chance.expected).c_str()),
                 "data-kind=\"digit\" data-value=\"" + digit + "\" data-count=\"" + std::to_string(row.count) + "\"");
    chart.addBar("chance", chart.xOf(d) + 27, 20, row.chance.expected,
                 formatText(_("Digit %d: chance gives %s"), d, number(row.chance.expected).c_str()),
                 "data-kind=\"digit-chance\" data-value=\"" + digit + "\"");
    chart.addLabel(d, digit);
  }
  chart.description = _("Bar chart: for each digit 0 to 9, a dark bar of its count and a grey bar of what chance "
                        "gives; the table below gives the same figures");
  return chart.page();
}

std::string numberChart(const StatsReport& report, bool since) {
  const int32_t pool = report.counted.lottery.poolSize;
  Chart chart{};
  chart.id = since ? "since" : "numbers";
  chart.xLabel = _("Number");
  chart.groups = pool;
  // Larger pools get narrower groups to keep the width in bounds: 49 numbers take 49 * 20 = 980,
  // 90 numbers take 90 * 12 = 1080. The bar is 3 narrower than its group and starts 1.5 in, so it
  // sits centred.
  chart.groupWidth = pool <= 50 ? 20 : 12;
  const double barWidth = chart.groupWidth - 3;
  const double expected = report.numberChance.expected;
  // The absences set their own scale; a number never drawn reaches the top,
  // hatched, for its absence is longer than any there.
  double largest = since ? 0.0 : expected;
  for (int32_t x = 1; x <= pool; ++x) {
    // A number never drawn has a negative drawsSince, which cannot raise a maximum that starts at
    // 0. In the chart of counts the start is the expected value, so the dashed line fits on the
    // axis even when every count lies below it.
    largest = std::max(largest, double(since ? report.numbers[x].drawsSince : report.numbers[x].count));
  }
  chart.largest = axisTop(largest);
  const long long draws = report.counted.draws;
  for (int32_t x = 1; x <= pool; ++x) {
    const NumberRow& row = report.numbers[x];
    const std::string value = std::to_string(x);
    if (since) {
      // Negative means in none of the counted draws; 0 is a real value, a number held by the first
      // counted draw.
      const bool never = row.drawsSince < 0;
      // The plural follows the number of counted draws in the first case and the row's own absence
      // in the second. Only the chosen branch is evaluated, so a negative drawsSince is not
      // converted to unsigned long.
      const std::string tooltip =
          (never ? formatText(ngettext("Number %d: in none of the %lld draw counted",
                                       "Number %d: in none of the %lld draws counted", static_cast<unsigned long>(draws)),
                              x, draws)
                 : formatText(ngettext("Number %d: %lld draw since it was last drawn",
                                       "Number %d: %lld draws since it was last drawn",
                                       static_cast<unsigned long>(row.drawsSince)),
                              x, static_cast<long long>(row.drawsSince))) +
          formatText(_("; so long by chance: %s"), chanceInWords(row.absence).c_str());
      // The full-height bar takes chart.largest, so the scale must be settled before this loop.
      // The data attribute says none instead of the negative marker.
      chart.addBar(never ? "never" : "since", chart.xOf(x - 1) + 1.5, barWidth,
                   never ? chart.largest : double(row.drawsSince), tooltip,
                   "data-kind=\"since\" data-value=\"" + value + "\" data-since=\"" +
                       (never ? std::string("none") : std::to_string(row.drawsSince)) + "\"");
    } else {
      chart.addBar("count", chart.xOf(x - 1) + 1.5, barWidth, double(row.count),
                   formatText(ngettext("Number %d: in %lld draw, chance gives %s",
                                       "Number %d: in %lld draws, chance gives %s",
                                       static_cast<unsigned long>(row.count)),
                              x, static_cast<long long>(row.count), number(expected).c_str()),
                   "data-kind=\"number\" data-value=\"" + value + "\" data-count=\"" + std::to_string(row.count) +
                       "\"");
    }
    chart.addLabel(x - 1, value);
  }
  if (since) {
    chart.title = _("Draws since each number was last drawn");
    chart.yLabel = _("Draws since");
    chart.description = _("Bar chart: for each number, how many counted draws stand above the latest one that "
                          "holds it; a hatched bar to the top marks a number in none of them. The table below "
                          "gives the same figures");
  } else {
    chart.title = _("Numbers: the draws that hold each, beside what chance gives");
    chart.yLabel = _("Draws");
    chart.description = formatText(_("Bar chart: for each number, a bar of the draws that hold it; the dashed line "
                                     "at %s is what chance gives each. The table below gives the same figures"),
                                   number(expected).c_str());
    // yOf needs the final scale, so the line comes after it is set. It runs from the left edge to
    // xOf(pool), the start of the group that would follow the last one, and so spans all the bars.
    const double y = chart.yOf(expected);
    chart.svg += "<line class=\"chance-line\" x1=\"" + px(kLeft) + "\" x2=\"" + px(chart.xOf(pool)) + "\" y1=\"" +
                 px(y) + "\" y2=\"" + px(y) + "\"><title>" +
                 escaped(formatText(_("Chance gives each number %s"), number(expected).c_str())) +
                 "</title></line>\n";
  }
  return chart.page();
}

// Returns markup, with the numbers in bold and their figure in brackets, as in 7 (12), 31 (11);
// callers must not escape it again. The array must hold at least report.listed entries, each a
// valid index into report.numbers. With listed at 0 the result is empty.
std::string numberList(const StatsReport& report, const int32_t* numbers, bool absence) {
  std::string list;
  for (int32_t i = 0; i < report.listed; ++i) {
    const NumberRow& row = report.numbers[numbers[i]];
    if (i > 0) list += ", ";
    list += "<b>" + std::to_string(numbers[i]) + "</b> (" +
            (absence ? sinceCell(row.drawsSince) : std::to_string(row.count)) + ")";
  }
  return list;
}

// A chi-square test and its verdict, in the words of the page.
std::string verdict(const Evenness& test, const std::string& words) {
  // The words arrive as plain text without a full stop; escaping and the stop are added here.
  std::string text = "<p class=\"verdict\">" + escaped(words) + ".";
  // Without a known result only the sentence appears, and the chi-square, degrees of freedom and p
  // are left out.
  if (test.known) {
    text += " <small>" +
            escaped(formatText(ngettext("Chi-square %s with %d degree of freedom, p = %s",
                                        "Chi-square %s with %d degrees of freedom, p = %s",
                                        static_cast<unsigned long>(test.degreesOfFreedom)),
                               localFixed(test.chiSquare, 2).c_str(), test.degreesOfFreedom,
                               localFixed(test.pValue, 3).c_str())) +
            "</small>";
  }
  return text + "</p>\n";
}

}  // namespace

// Plain text, such as translated phrases, the path and the title, passes through escaped on its
// way in, while fragments from the helpers are already markup and are appended as they are. Keep
// that distinction when adding a piece.
std::string statsHtml(const StatsReport& report) {
  const DrawsCounted& counted = report.counted;
  const Lottery& lottery = counted.lottery;
  // TRANSLATORS: the language of the page, as HTML names it.
  std::string page = "<!DOCTYPE html>\n<html lang=\"" + std::string(_("en")) + "\">\n<head>\n";
  // The charset stands ahead of the title, so a browser knows the encoding before it meets
  // translated text.
  page += "<meta charset=\"utf-8\">\n";
  // The maker's line is looked for in the beginning of a file, so it stays ahead of the title,
  // whose length depends on the user's title or path.
  page += kStatsPageMaker;
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  const std::string heading = formatText(_("Lottery %d of %d: what the draws of %s say"), lottery.numbersPerDraw,
                                         lottery.poolSize, report.path.c_str());
  // The heading stands in for a missing title here, whereas the h1 below shows the heading in
  // either case and puts the title above it.
  page += "<title>" + escaped(report.title.empty() ? heading : report.title) + "</title>\n";
  page += kPageStyle;
  page += "</head>\n<body>\n";
  // A pattern is found by its id within the same document, so it is defined once in the body, in
  // an svg of zero size that takes no room.
  page += kDefinitions;
  // The lottery's name, where given, above what is counted of it.
  page += "<h1>";
  if (!report.title.empty()) page += "<span class=\"title\">" + escaped(report.title) + "</span><br>";
  page += escaped(heading) + "<br><small class=\"period\">" + escaped(describePeriod(counted.span)) +
          "</small></h1>\n";
  page += verdict(report.evenness, evennessInWords(report.evenness));
  const int32_t pool = lottery.poolSize;
  page += "<ul>\n";
  page += "<li>" + escaped(_("Most frequent:")) + " " + numberList(report, report.mostFrequent, false) + "; " +
          escaped(farOutInWords(report.mostFarOut, pool)) + "</li>\n";
  page += "<li>" + escaped(_("Least frequent:")) + " " + numberList(report, report.leastFrequent, false) + "; " +
          escaped(farOutInWords(report.leastFarOut, pool)) + "</li>\n";
  page += "<li>" + escaped(_("Longest absent, in draws since:")) + " " +
          numberList(report, report.longestAbsent, true) + "; " +
          escaped(awayInWords(report.longestAwayNumbers, pool)) + "</li>\n</ul>\n";
  page += "<p>" + escaped(zInWords()) + "</p>\n";
  // Present only when there is an earlier period to compare with. As in the other sections,
  // aria-labelledby must match the id of the h2, and ids must stay unique on the page.
  if (report.compared) {
    page += "<section aria-labelledby=\"h-compare\">\n<h2 id=\"h-compare\">" +
            escaped(_("Beside the period just before it")) + "</h2>\n<p>" + escaped(describePeriod(report.before)) +
            ".</p>\n" + verdict(report.comparison, comparisonInWords(report.comparison)) + "</section>\n";
  }

  page += "<section aria-labelledby=\"h-digits\">\n<h2 id=\"h-digits\">" + escaped(_("Digits")) + "</h2>\n<p>" +
          escaped(_("Each number written with two digits, as the draws file writes it.")) + " " +
          escaped(commonDigitsInWords(report.commonDigits)) +
          " <span class=\"key\" style=\"background:#2b5d9c\"></span> " + escaped(_("the count")) +
          " <span class=\"key\" style=\"background:#c9c9c9\"></span> " + escaped(_("what chance gives")) + "</p>\n";
  page += digitChart(report);
  page += "</section>\n";

  page += "<section aria-labelledby=\"h-numbers\">\n<h2 id=\"h-numbers\">" + escaped(_("Numbers")) + "</h2>\n<p>" +
          "<span class=\"key\" style=\"background:#2b5d9c\"></span> " + escaped(_("the draws that hold it")) +
          " <span class=\"key dash\"></span> " +
          escaped(formatText(_("what chance gives each: %s"), number(report.numberChance.expected).c_str())) +
          "</p>\n";
  page += numberChart(report, false);
  // The key is a span, which cannot use the SVG pattern, so a CSS gradient imitates it with the
  // same two colours in stripes of 2. Change it together with kDefinitions.
  page += "</section>\n<section aria-labelledby=\"h-since\">\n<h2 id=\"h-since\">" +
          escaped(_("Draws since each number was last drawn")) + "</h2>\n<p>" +
          escaped(_("0: drawn in the first counted draw, at the top of the file.")) +
          " <span class=\"key\" style=\"background:repeating-linear-gradient(45deg,#f3dcc6 0 2px,#b5651d 2px 4px)\"></span> " +
          escaped(_("in none of the counted draws")) + "</p>\n";
  page += numberChart(report, true);
  page += "<p>" + escaped(_("So long by chance: the chance that a number stays away at least as long as it has.")) +
          "</p>\n</section>\n";
  page += pairsSection(report);
  page += shapesSections(report);

  // The figures behind the charts, for print and for a screen reader.
  page += "<section aria-labelledby=\"h-table\">\n<h2 id=\"h-table\">" + escaped(_("In figures")) +
          "</h2>\n<div class=\"tables\">\n";
  // The cells of each row below must keep the order of these column names; the row's th fills the
  // first column.
  page += "<table>\n" + tableHead(_("Digits"), {_("Digit"), _("Count"), _("Share"), _("Chance gives"), "z"}) +
          "<tbody>\n";
  for (int32_t d = 0; d < kDigits; ++d) {
    const DigitRow& row = report.digits[d];
    // The share is a fraction: 0.104 is shown as 10.4 %. hasZ goes along with z so that a row
    // without a z-score can be told from one whose z is 0.
    page += "<tr><th scope=\"row\">" + std::to_string(d) + "</th><td>" + std::to_string(row.count) + "</td><td>" +
            localFixed(row.share * 100, 1) + " %</td><td>" + localFixed(row.chance.expected, 1) + "</td><td>" +
            zCell(row.hasZ, row.z) + "</td></tr>\n";
  }
  page += "</tbody>\n</table>\n<table>\n" +
          tableHead(_("Numbers"),
                    {_("Number"), _("Draws"), _("Chance gives"), "z", _("Draws since"), _("So long by chance")}) +
          "<tbody>\n";
  for (int32_t x = 1; x <= lottery.poolSize; ++x) {
    const NumberRow& row = report.numbers[x];
    // The expected count is one value for the whole pool, repeated so that each row can be read by
    // itself.
    page += "<tr><th scope=\"row\">" + std::to_string(x) + "</th><td>" + std::to_string(row.count) + "</td><td>" +
            localFixed(report.numberChance.expected, 1) + "</td><td>" + zCell(row.hasZ, row.z) + "</td><td>" +
            sinceCell(row.drawsSince) + "</td><td>" + chanceInWords(row.absence) + "</td></tr>\n";
  }
  page += "</tbody>\n</table>\n</div>\n</section>\n</body>\n</html>\n";
  return page;
}

}  // namespace draws
