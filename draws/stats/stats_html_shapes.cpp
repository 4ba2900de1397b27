/*
 * Turns a finished StatsReport into two stretches of HTML: the pairs, and the four shapes (odd,
 * low, sum, run). The two public section functions only read the report and return strings, so
 * neither depends on the other having run. The pairs become one hand-built SVG map with two
 * ranking tables beneath it, while each shape goes through a common Shape record into a chart and
 * then a table of the same rows. Translated words and tooltips written here are escaped on the way
 * out, but a row's value goes into the markup as it is, so it must hold no markup characters.
 */
#include "draws/stats/stats_html_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "draws/messages.h"
#include "draws/html_chart.h"
#include "draws/stats/stats_formats.h"

namespace draws {

namespace {

std::string number(double value) { return localFixed(value, 1); }

// The cast to unsigned long only picks the plural form; the figure printed is the long long, so it
// stays whole where unsigned long has 32 bits.
std::string inDraws(int64_t count) {
  return formatText(ngettext("in %lld draw", "in %lld draws", static_cast<unsigned long>(count)),
                    static_cast<long long>(count));
}

// A pair's colour by its z: white where it is as chance gives, deepening to
// blue below and to orange above, full at 3 standard deviations; grey where
// it has no z.
std::string pairColour(const ShapeRow& row) {
  if (!row.hasZ) return "#e0e0e0";
  constexpr double kFull = 3;
  // A z of -1.5 gives depth 0.5, halfway from white to the blue: 255 to 149, 174 and 206, which is
  // #95aece. Beyond 3 either way the depth stays 1, which also keeps each channel between its two
  // ends.
  const double depth = std::min(std::fabs(row.z) / kFull, 1.0);
  const int32_t from[3] = {255, 255, 255};
  const int32_t below[3] = {43, 93, 156};
  const int32_t above[3] = {210, 100, 20};
  // A z of exactly 0 takes the orange side, but at depth 0 that is still white.
  const int32_t* to = row.z < 0 ? below : above;
  // Room for the # sign, six hex digits and the closing zero; channels from 0 to 255 never need
  // more than two digits each.
  char colour[8];
  int32_t channels[3];
  for (int32_t c = 0; c < 3; ++c) channels[c] = static_cast<int32_t>(std::lround(from[c] + (to[c] - from[c]) * depth));
  // Unqualified: on Windows libintl.h (through messages.h) makes it a macro for its own.
  snprintf(colour, sizeof colour, "#%02x%02x%02x", channels[0], channels[1], channels[2]);
  return colour;
}

// The pool by the pool: the pair a < b in row a, column b, once.
std::string pairMap(const StatsReport& report) {
  const int32_t pool = report.counted.lottery.poolSize;
  // Smaller cells for a pool above 50 hold the map's width down: a pool of 45 makes a side of 24 +
  // 45 * 12 + 4 = 568, and one of 80 makes 24 + 80 * 8 + 4 = 668.
  const double cell = pool <= 50 ? 12 : 8;
  constexpr double kMargin = 24;
  const double side = kMargin + pool * cell + 4;
  const char* labelSize = "tick small";
  std::string svg = "<svg id=\"pairs\" role=\"img\" aria-labelledby=\"pairs-title pairs-desc\" viewBox=\"0 0 " +
                    px(side) + " " + px(side) + "\" style=\"max-width:" + px(side) + "px\">\n<title id=\"pairs-title\">" +
                    escaped(_("Pairs: the draws that hold both numbers, against what chance gives")) +
                    "</title>\n<desc id=\"pairs-desc\">" +
                    escaped(_("A map of every pair of the pool, the smaller number down the side and the larger "
                              "along the top: white where a pair comes as often as chance gives, blue where "
                              "less often, orange where more, the deeper the further from chance")) +
                    "</desc>\n";
  // Each number is written twice, above its column and left of its row. The half cell taken off
  // centres it on the cell, and the 3 added to y lowers the baseline so that the digits sit about
  // mid-row.
  for (int32_t x = 1; x <= pool; ++x) {
    const std::string label = std::to_string(x);
    svg += "<text class=\"" + std::string(labelSize) + "\" x=\"" + px(kMargin + (x - 0.5) * cell) + "\" y=\"" +
           px(kMargin - 4) + "\" text-anchor=\"middle\">" + label + "</text><text class=\"" + labelSize +
           "\" x=\"" + px(kMargin - 3) + "\" y=\"" + px(kMargin + (x - 0.5) * cell + 3) +
           "\" text-anchor=\"end\">" + label + "</text>\n";
  }
  // Runs along report.pairs in step with the two loops, so the rows must come as 1-2, 1-3 and so
  // on, pool * (pool - 1) / 2 of them. In a pool of 5 the pair 1-5 is at index 3 and 2-3 at index
  // 4. Another order would put counts and colours in the wrong cells.
  size_t at = 0;
  for (int32_t a = 1; a <= pool; ++a) {
    for (int32_t b = a + 1; b <= pool; ++b, ++at) {
      const ShapeRow& row = report.pairs[at];
      const std::string tooltip = formatText(_("Pair %s: %s, chance gives %s"), row.value.c_str(),
                                             inDraws(row.count).c_str(), number(row.chance.expected).c_str());
      // The larger number sets x and the smaller sets y, so only the half above the diagonal is
      // filled.
      svg += "<rect class=\"cell\" data-kind=\"pair\" data-value=\"" + row.value + "\" data-count=\"" +
             std::to_string(row.count) + "\" x=\"" + px(kMargin + (b - 1) * cell) + "\" y=\"" +
             px(kMargin + (a - 1) * cell) + "\" width=\"" + px(cell) + "\" height=\"" + px(cell) + "\" fill=\"" +
             pairColour(row) + "\"><title>" + escaped(tooltip) + "</title></rect>\n";
    }
  }
  svg += "</svg>\n";
  return svg;
}

// The entries of pairs are indexes into report.pairs, not numbers of the pool. The array must hold
// at least report.listedPairs of them.
std::string pairRows(const StatsReport& report, const int32_t* pairs) {
  std::string rows;
  for (int32_t i = 0; i < report.listedPairs; ++i) {
    const ShapeRow& row = report.pairs[pairs[i]];
    rows += "<tr><th scope=\"row\">" + row.value + "</th><td>" + std::to_string(row.count) + "</td><td>" +
            zCell(row.hasZ, row.z) + "</td><td>" + sinceCell(row.drawsSince) + "</td></tr>\n";
  }
  return rows;
}

// One shape as both the chart and the table take it. The rows are borrowed from the report, which
// must outlive the Shape. The kind also goes into element ids, so it must differ from shape to
// shape and suit an id.
struct Shape {
  const char* kind;               // as the CSV names it
  std::string heading;
  std::string label;              // of a value
  const std::vector<ShapeRow>* rows;
};

// A shape's counts, each beside what chance gives: two bars a value where
// there are few, a bar and a mark across it where there are many.
std::string shapeChart(const Shape& shape) {
  const std::vector<ShapeRow>& rows = *shape.rows;
  Chart chart{};
  chart.id = shape.kind;
  chart.title = shape.heading;
  chart.xLabel = shape.label;
  chart.yLabel = _("Draws");
  chart.groups = static_cast<int32_t>(rows.size());
  // Up to 25 values the chart has room for two bars and a label each; an empty list counts as few
  // too, so the division by the number of rows below never meets zero.
  constexpr size_t kFewValues = 25;
  const bool few = rows.size() <= kFewValues;
  // With 235 values, a group is 900 / 235 = 3.83 wide. The label step then is 30 / 3.83 / 5 =
  // 1.57, rounded up to 2 and times 5, so labels stand at multiples of 10.
  chart.groupWidth = few ? 44 : std::clamp(900.0 / double(rows.size()), 2.0, 12.0);
  double largest = 0;
  // Takes in the expected counts as well as the real ones, since chance may stand higher than any
  // count and must fit under the same axis.
  for (const ShapeRow& row : rows) largest = std::max({largest, double(row.count), row.chance.expected});
  chart.largest = axisTop(largest);
  // Labels some 30 units apart where the values crowd, on round values.
  const int32_t every = few ? 1 : std::max(1, static_cast<int32_t>(std::ceil(30 / chart.groupWidth / 5)) * 5);
  for (size_t i = 0; i < rows.size(); ++i) {
    const ShapeRow& row = rows[i];
    const auto group = static_cast<int32_t>(i);
    const std::string data = std::string("data-kind=\"") + shape.kind + "\" data-value=\"" + row.value + "\"";
    const std::string tooltip = formatText(_("%s %s: %s, chance gives %s"), shape.label.c_str(), row.value.c_str(),
                                           inDraws(row.count).c_str(), number(row.chance.expected).c_str());
    const std::string chance = formatText(_("%s %s: chance gives %s"), shape.label.c_str(), row.value.c_str(),
                                          number(row.chance.expected).c_str());
    const std::string counted = data + " data-count=\"" + std::to_string(row.count) + "\"";
    if (few) {
      // The bars span 4 to 21 and 23 to 40 of the group's 44 units: 2 between the pair and 4 at
      // either side. A change to groupWidth for few values needs these offsets changed with it.
      chart.addBar("count", chart.xOf(group) + 4, 17, double(row.count), tooltip, counted);
      chart.addBar("chance", chart.xOf(group) + 23, 17, row.chance.expected, chance,
                   std::string("data-kind=\"") + shape.kind + "-chance\" data-value=\"" + row.value + "\"");
    } else {
      // Here the bar and the mark both take the whole group, as at 2 to 12 units there is no room
      // for two bars side by side.
      chart.addBar("count", chart.xOf(group), chart.groupWidth, double(row.count), tooltip, counted);
      chart.addMark(chart.xOf(group), chart.groupWidth, row.chance.expected, chance,
                    std::string("data-kind=\"") + shape.kind + "-chance\" data-value=\"" + row.value + "\"");
    }
    // The value is parsed before few is looked at, so even in a short chart each value must begin
    // with a whole number, or std::stoi throws. The step applies to the value itself and not to
    // its position, which keeps labels round when the rows start at, say, 21.
    if (std::stoi(row.value) % every == 0 || few) chart.addLabel(group, row.value);
  }
  chart.description = few ? _("Bar chart: for each value, a dark bar of the draws that have it and a grey bar of "
                              "what chance gives; the table below gives the same figures")
                          : _("Bar chart: for each value, a dark bar of the draws that have it and a black mark at "
                              "what chance gives; the table below gives the same figures");
  return chart.page();
}

std::string shapeTable(const Shape& shape) {
  // The five columns must keep the order in which the loop writes its cells, as nothing else ties
  // them together.
  std::string table = "<table>\n" + tableHead(shape.heading, {shape.label, _("Draws"), _("Chance gives"), "z",
                                                             _("Draws since")}) +
                      "<tbody>\n";
  for (const ShapeRow& row : *shape.rows) {
    table += "<tr><th scope=\"row\">" + row.value + "</th><td>" + std::to_string(row.count) + "</td><td>" +
             number(row.chance.expected) + "</td><td>" + zCell(row.hasZ, row.z) + "</td><td>" +
             sinceCell(row.drawsSince) + "</td></tr>\n";
  }
  return table + "</tbody>\n</table>\n";
}

}  // namespace

std::string zCell(bool hasZ, double z) { return hasZ ? localFixed(z, 2) : "\u2014"; }

// Zero is a real answer, meaning the newest counted draw has it; only a negative number stands for
// never.
std::string sinceCell(int64_t since) { return since < 0 ? std::string(_("never")) : std::to_string(since); }

// Takes plain text and escapes it, so callers must not escape first. The table and tbody tags
// around it are left to the caller.
std::string tableHead(const std::string& caption, std::initializer_list<std::string> columns) {
  std::string head = "<caption>" + escaped(caption) + "</caption>\n<thead><tr>";
  for (const std::string& column : columns) head += "<th scope=\"col\">" + escaped(column) + "</th>";
  return head + "</tr></thead>\n";
}

std::string pairsSection(const StatsReport& report) {
  // Without pairs the whole section is left out; this also guards the first row read next and the
  // map's walk through the rows.
  if (report.pairs.empty()) return "";
  // Any two numbers of the pool are equally likely to come together, so the first pair's expected
  // count holds for all.
  const double expected = report.pairs[0].chance.expected;
  // The key's blue and orange are the full colours of pairColour in hex (43, 93, 156 is #2b5d9c),
  // so a change there must be made here too.
  std::string page = "<section aria-labelledby=\"h-pairs\">\n<h2 id=\"h-pairs\">" + escaped(_("Pairs")) +
                     "</h2>\n<p>" +
                     escaped(formatText(_("Two numbers in one draw: chance gives each pair %s draws."),
                                        number(expected).c_str())) +
                     " <span class=\"key\" style=\"background:#2b5d9c\"></span> " + escaped(_("less often")) +
                     " <span class=\"key\" style=\"background:#fff\"></span> " + escaped(_("as chance gives")) +
                     " <span class=\"key\" style=\"background:#d26414\"></span> " + escaped(_("more often")) +
                     "</p>\n";
  page += pairMap(report);
  page += "<div class=\"tables\">\n";
  for (const bool most : {true, false}) {
    page += "<table>\n" +
            tableHead(most ? _("The most frequent pairs") : _("The least frequent pairs"),
                      {_("Pair"), _("Draws"), "z", _("Draws since")}) +
            "<tbody>\n" + pairRows(report, most ? report.mostFrequentPairs : report.leastFrequentPairs) +
            "</tbody>\n</table>\n";
  }
  page += "</div>\n</section>\n";
  return page;
}

std::string shapesSections(const StatsReport& report) {
  // The halving rounds down, so in a pool of 45 the low numbers named are 1 to 22. The heading
  // must agree with the split by which report.low was counted.
  const int32_t pool = report.counted.lottery.poolSize;
  // The order here is the order of the sections on the page. The headings stay unescaped in the
  // record, since each place that writes one to the page must escape it exactly once.
  const Shape shapes[] = {
      {"odd", _("Odd numbers in a draw"), _("Odd"), &report.odd},
      {"low", formatText(_("Low numbers (1 to %d) in a draw"), pool / 2), _("Low"), &report.low},
      {"sum", _("The sum of a draw's numbers"), _("Sum"), &report.sums},
      {"run", _("Numbers in a row (n and n + 1 both drawn), pairs of them in a draw"), _("In a row"), &report.runs},
  };
  std::string page;
  for (const Shape& shape : shapes) {
    const std::string id = std::string("h-") + shape.kind;
    page += "<section aria-labelledby=\"" + id + "\">\n<h2 id=\"" + id + "\">" + escaped(shape.heading) + "</h2>\n";
    page += shapeChart(shape);
    page += "<details open><summary>" + escaped(_("In figures")) + "</summary>\n" + shapeTable(shape) + "</details>\n";
    page += "</section>\n";
  }
  return page;
}

}  // namespace draws
