#include <algorithm>
#include <cmath>
#include <string>

#include "draws/messages.h"
#include "draws/stats/stats_formats.h"

namespace draws {

namespace {

// Text put into the page as text, never as markup: a file name may hold < or &.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string number(double value) { return localFixed(value, 1); }
std::string px(double value) { return fixedPoint(value, 1); }

// The chart's frame: a plot of kPlotHeight with room for the axis labels.
constexpr double kPlotHeight = 200;
constexpr double kTop = 12;
constexpr double kLeft = 56;
constexpr double kBottom = 44;
constexpr double kRight = 12;

// A round step for the value axis, some four to eight ticks up to largest.
double tickStep(double largest) {
  if (largest <= 0) return 1;
  const double rough = largest / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double step : {1.0, 2.0, 5.0, 10.0}) {
    if (step * power >= rough) return std::max(1.0, step * power);
  }
  return std::max(1.0, 10 * power);
}

// The top of the value axis: the first tick at or above the largest value.
double axisTop(double largest) {
  const double step = tickStep(largest);
  return std::max(1.0, std::ceil(largest / step - 1e-9) * step);
}

struct Chart {
  std::string id;
  std::string title;
  std::string description;  // the text alternative: what the chart shows
  std::string xLabel;
  std::string yLabel;
  double largest;           // the top of the value axis
  int32_t groups;           // the bars, or the pairs of bars
  double groupWidth;
  std::string svg;          // the bars, added by the caller

  double width() const { return kLeft + groups * groupWidth + kRight; }
  double yOf(double value) const { return kTop + kPlotHeight - value / largest * kPlotHeight; }
  double heightOf(double value) const { return value / largest * kPlotHeight; }
  double xOf(int32_t group) const { return kLeft + group * groupWidth; }

  void addBar(const char* kind, double x, double barWidth, double value, const std::string& tooltip,
              const std::string& data) {
    svg += "<rect class=\"bar " + std::string(kind) + "\" " + data + " x=\"" + px(x) + "\" y=\"" + px(yOf(value)) +
           "\" width=\"" + px(barWidth) + "\" height=\"" + px(heightOf(value)) + "\"><title>" + escaped(tooltip) +
           "</title></rect>\n";
  }
  void addLabel(int32_t group, const std::string& label) {
    svg += "<text class=\"tick\" x=\"" + px(xOf(group) + groupWidth / 2) + "\" y=\"" +
           px(kTop + kPlotHeight + 14) + "\" text-anchor=\"middle\">" + escaped(label) + "</text>\n";
  }

  std::string page() const {
    const double w = width();
    const double h = kTop + kPlotHeight + kBottom;
    std::string out = "<svg id=\"" + id + "\" role=\"img\" aria-labelledby=\"" + id + "-title " + id +
                      "-desc\" viewBox=\"0 0 " + px(w) + " " + px(h) + "\" style=\"max-width:" + px(w) +
                      "px\">\n<title id=\"" + id + "-title\">" + escaped(title) + "</title>\n<desc id=\"" + id +
                      "-desc\">" + escaped(description) + "</desc>\n";
    const double step = tickStep(largest);
    for (double tick = 0; tick <= largest + 1e-9; tick += step) {
      out += "<line class=\"grid\" x1=\"" + px(kLeft) + "\" x2=\"" + px(w - kRight) + "\" y1=\"" + px(yOf(tick)) +
             "\" y2=\"" + px(yOf(tick)) + "\"/><text class=\"tick\" x=\"" + px(kLeft - 6) + "\" y=\"" +
             px(yOf(tick) + 4) + "\" text-anchor=\"end\">" + localFixed(tick, 0) + "</text>\n";
    }
    out += "<line class=\"axis\" x1=\"" + px(kLeft) + "\" x2=\"" + px(kLeft) + "\" y1=\"" + px(kTop) + "\" y2=\"" +
           px(kTop + kPlotHeight) + "\"/>\n";
    out += "<text class=\"label\" transform=\"translate(14 " + px(kTop + kPlotHeight / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">" + escaped(yLabel) + "</text>\n";
    out += "<text class=\"label\" x=\"" + px(kLeft + groups * groupWidth / 2) + "\" y=\"" + px(h - 6) +
           "\" text-anchor=\"middle\">" + escaped(xLabel) + "</text>\n";
    out += svg;
    out += "<line class=\"axis\" x1=\"" + px(kLeft) + "\" x2=\"" + px(w - kRight) + "\" y1=\"" +
           px(kTop + kPlotHeight) + "\" y2=\"" + px(kTop + kPlotHeight) + "\"/>\n</svg>\n";
    return out;
  }
};

constexpr const char kStyle[] = R"(<style>
body{font-family:sans-serif;margin:1.5em auto;max-width:70em;padding:0 1em;color:#111;background:#fff}
h1{font-size:1.5em}h2{font-size:1.2em;margin-top:1.6em}
svg{width:100%;height:auto;display:block}
.bar.count{fill:#2b5d9c}.bar.chance{fill:#c9c9c9;stroke:#777;stroke-width:.5}
.bar.since{fill:#b5651d}.bar.never{fill:url(#never);stroke:#b5651d;stroke-width:.5}
.chance-line{stroke:#111;stroke-width:1.5;stroke-dasharray:6 3}
.grid{stroke:#e4e4e4}.axis{stroke:#111}.tick{font-size:10px;fill:#333}.label{font-size:12px;fill:#111}
.key{display:inline-block;width:.9em;height:.9em;vertical-align:middle;border:1px solid #777}
.key.dash{width:1.6em;height:0;border:0;border-top:2px dashed #111}
.tables{display:flex;flex-wrap:wrap;gap:0 2em;align-items:flex-start}
table{border-collapse:collapse;margin:.6em 0;font-size:.9em}
th,td{border:1px solid #bbb;padding:.15em .5em;text-align:right}caption{text-align:left;font-weight:bold}
.verdict{font-size:1.1em;border-left:4px solid #2b5d9c;padding-left:.6em}
@media print{body{max-width:none;margin:0}*{-webkit-print-color-adjust:exact;print-color-adjust:exact}
section{break-inside:avoid}table{break-inside:auto}a{color:inherit}}
</style>
)";

// A hatching, so that a number never drawn reads apart from one long absent
// also in black and white.
constexpr const char kDefinitions[] =
    "<svg width=\"0\" height=\"0\" aria-hidden=\"true\" style=\"position:absolute\"><defs><pattern id=\"never\" "
    "width=\"4\" height=\"4\" patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\"><rect width=\"4\" "
    "height=\"4\" fill=\"#f3dcc6\"/><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"4\" stroke=\"#b5651d\" "
    "stroke-width=\"2\"/></pattern></defs></svg>\n";

std::string zText(bool hasZ, double z) { return hasZ ? localFixed(z, 2) : "\u2014"; }

std::string sinceText(int64_t since) {
  return since < 0 ? std::string(_("never")) : std::to_string(since);
}

std::string digitChart(const StatsReport& report) {
  Chart chart{};
  chart.id = "digits";
  chart.title = _("Digits: the count of each beside what chance gives");
  chart.xLabel = _("Digit");
  chart.yLabel = _("Count");
  chart.groups = kDigits;
  chart.groupWidth = 54;
  double largest = 0;
  for (const DigitRow& row : report.digits) largest = std::max({largest, double(row.count), row.chance.expected});
  chart.largest = axisTop(largest);
  for (int32_t d = 0; d < kDigits; ++d) {
    const DigitRow& row = report.digits[d];
    const std::string digit = std::to_string(d);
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
  chart.groupWidth = pool <= 50 ? 20 : 11;
  const double barWidth = chart.groupWidth - 3;
  const double expected = report.numberChance.expected;
  // The absences set their own scale; a number never drawn reaches the top,
  // hatched, for its absence is longer than any there.
  double largest = since ? 0.0 : expected;
  for (int32_t x = 1; x <= pool; ++x) {
    largest = std::max(largest, double(since ? report.numbers[x].drawsSince : report.numbers[x].count));
  }
  chart.largest = axisTop(largest);
  const long long draws = report.counted.draws;
  for (int32_t x = 1; x <= pool; ++x) {
    const NumberRow& row = report.numbers[x];
    const std::string value = std::to_string(x);
    if (since) {
      const bool never = row.drawsSince < 0;
      const std::string tooltip =
          never ? formatText(_("Number %d: in none of the %lld draws counted"), x, draws)
                : formatText(_("Number %d: %lld draws since it was last drawn"), x,
                             static_cast<long long>(row.drawsSince));
      chart.addBar(never ? "never" : "since", chart.xOf(x - 1) + 1.5, barWidth,
                   never ? chart.largest : double(row.drawsSince), tooltip,
                   "data-kind=\"since\" data-value=\"" + value + "\" data-since=\"" +
                       (never ? std::string("none") : std::to_string(row.drawsSince)) + "\"");
    } else {
      chart.addBar("count", chart.xOf(x - 1) + 1.5, barWidth, double(row.count),
                   formatText(_("Number %d: in %lld draws, chance gives %s"), x, static_cast<long long>(row.count),
                              number(expected).c_str()),
                   "data-kind=\"number\" data-value=\"" + value + "\" data-count=\"" + std::to_string(row.count) +
                       "\"");
    }
    if (pool <= 50 || x % 5 == 0 || x == 1) chart.addLabel(x - 1, value);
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
    const double y = chart.yOf(expected);
    chart.svg += "<line class=\"chance-line\" x1=\"" + px(kLeft) + "\" x2=\"" + px(chart.xOf(pool)) + "\" y1=\"" +
                 px(y) + "\" y2=\"" + px(y) + "\"><title>" +
                 escaped(formatText(_("Chance gives each number %s"), number(expected).c_str())) +
                 "</title></line>\n";
  }
  return chart.page();
}

std::string numberList(const StatsReport& report, const int32_t* numbers, bool absence) {
  std::string list;
  for (int32_t i = 0; i < report.listed; ++i) {
    const NumberRow& row = report.numbers[numbers[i]];
    if (i > 0) list += ", ";
    list += "<b>" + std::to_string(numbers[i]) + "</b> (" +
            (absence ? sinceText(row.drawsSince) : std::to_string(row.count)) + ")";
  }
  return list;
}

}  // namespace

std::string statsHtml(const StatsReport& report) {
  const DrawsCounted& counted = report.counted;
  const Lottery& lottery = counted.lottery;
  // TRANSLATORS: the language of the page, as HTML names it.
  std::string page = "<!DOCTYPE html>\n<html lang=\"" + std::string(_("en")) + "\">\n<head>\n";
  page += "<meta charset=\"utf-8\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  page += "<title>" + escaped(formatText(_("Lottery %d of %d: what the draws of %s say"), lottery.numbersPerDraw,
                                         lottery.poolSize, report.path.c_str())) +
          "</title>\n";
  page += kStyle;
  page += "</head>\n<body>\n";
  page += kDefinitions;
  page += "<h1>" + escaped(formatText(_("Lottery %d of %d: what the draws of %s say"), lottery.numbersPerDraw,
                                      lottery.poolSize, report.path.c_str())) +
          "</h1>\n<p>";
  page += escaped(formatText(_("%lld draws counted, on lines %lld to %lld of the file"),
                             static_cast<long long>(counted.draws), static_cast<long long>(counted.firstLine),
                             static_cast<long long>(counted.lastLine)));
  if (counted.datedDraws > 0) {
    page += escaped(formatText(_(", dated %s to %s"), counted.earliestDate, counted.latestDate));
  }
  page += ".</p>\n";
  page += "<p class=\"verdict\">" + escaped(evennessInWords(report.evenness)) + ".";
  if (report.evenness.known) {
    page += " <small>" +
            escaped(formatText(_("Chi-square %s with %d degrees of freedom, p = %s"),
                               localFixed(report.evenness.chiSquare, 2).c_str(), report.evenness.degreesOfFreedom,
                               localFixed(report.evenness.pValue, 3).c_str())) +
            "</small>";
  }
  page += "</p>\n<ul>\n";
  page += "<li>" + escaped(_("Most frequent:")) + " " + numberList(report, report.mostFrequent, false) + "</li>\n";
  page += "<li>" + escaped(_("Least frequent:")) + " " + numberList(report, report.leastFrequent, false) + "</li>\n";
  page += "<li>" + escaped(_("Longest absent, in draws since:")) + " " +
          numberList(report, report.longestAbsent, true) + "</li>\n</ul>\n";

  page += "<section aria-labelledby=\"h-digits\">\n<h2 id=\"h-digits\">" + escaped(_("Digits")) + "</h2>\n<p>" +
          escaped(_("Each number written with two digits, as the draws file writes it. Chance gives the digits "
                    "unequal counts: in most pools the digits 0 to 3 stand in more numbers than the others.")) +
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
  page += "</section>\n<section aria-labelledby=\"h-since\">\n<h2 id=\"h-since\">" +
          escaped(_("Draws since each number was last drawn")) + "</h2>\n<p>" +
          escaped(_("0: drawn in the first counted draw, at the top of the file.")) +
          " <span class=\"key\" style=\"background:repeating-linear-gradient(45deg,#f3dcc6 0 2px,#b5651d 2px 4px)\"></span> " +
          escaped(_("in none of the counted draws")) + "</p>\n";
  page += numberChart(report, true);
  page += "</section>\n";

  // The figures behind the charts, for print and for a screen reader.
  page += "<section aria-labelledby=\"h-table\">\n<h2 id=\"h-table\">" + escaped(_("In figures")) +
          "</h2>\n<div class=\"tables\">\n";
  page += "<table>\n<caption>" + escaped(_("Digits")) + "</caption>\n<tr><th scope=\"col\">" + escaped(_("Digit")) +
          "</th><th scope=\"col\">" + escaped(_("Count")) + "</th><th scope=\"col\">" + escaped(_("Share")) +
          "</th><th scope=\"col\">" + escaped(_("Chance gives")) + "</th><th scope=\"col\">z</th></tr>\n";
  for (int32_t d = 0; d < kDigits; ++d) {
    const DigitRow& row = report.digits[d];
    page += "<tr><th scope=\"row\">" + std::to_string(d) + "</th><td>" + std::to_string(row.count) + "</td><td>" +
            localFixed(row.share * 100, 1) + " %</td><td>" + localFixed(row.chance.expected, 1) + "</td><td>" +
            zText(row.hasZ, row.z) + "</td></tr>\n";
  }
  page += "</table>\n<table>\n<caption>" + escaped(_("Numbers")) + "</caption>\n<tr><th scope=\"col\">" +
          escaped(_("Number")) + "</th><th scope=\"col\">" + escaped(_("Draws")) + "</th><th scope=\"col\">" +
          escaped(_("Chance gives")) + "</th><th scope=\"col\">z</th><th scope=\"col\">" +
          escaped(_("Draws since")) + "</th></tr>\n";
  for (int32_t x = 1; x <= lottery.poolSize; ++x) {
    const NumberRow& row = report.numbers[x];
    page += "<tr><th scope=\"row\">" + std::to_string(x) + "</th><td>" + std::to_string(row.count) + "</td><td>" +
            localFixed(report.numberChance.expected, 1) + "</td><td>" + zText(row.hasZ, row.z) + "</td><td>" +
            sinceText(row.drawsSince) + "</td></tr>\n";
  }
  page += "</table>\n</div>\n</section>\n</body>\n</html>\n";
  return page;
}

}  // namespace draws
