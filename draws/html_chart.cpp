/*
 * Builds a bar chart as SVG text. A caller fills in the fields of a Chart, appends bars, marks and
 * labels to its svg string through the add methods, and then calls page(), which wraps that string
 * in the frame, the grid and the axes. Heights and positions are scaled by largest, so it has to
 * be set, and above zero, before the first bar is added; the same goes for groupWidth and the
 * labels.
 */
#include "draws/html_chart.h"

#include <algorithm>
#include <cmath>

#include "draws/figures.h"

namespace draws {

// Goes over the input once, so the & of an entity just written is never escaped again. Both quote
// marks are replaced too, which lets the result stand inside an attribute value.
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

std::string px(double value) { return fixedPoint(value, 1); }

// Rounds a fifth of the range up to 1, 2, 5 or 10 times a power of ten, and never goes below 1, as
// the ticks are printed without decimals. For 23 the rough step is 4.6 and the result 5; for 37 it
// is 7.4 and the result 10.
double tickStep(double largest) {
  if (largest <= 0) return 1;
  const double rough = largest / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double step : {1.0, 2.0, 5.0, 10.0}) {
    if (step * power >= rough) return std::max(1.0, step * power);
  }
  return std::max(1.0, 10 * power);
}

double axisTop(double largest) {
  const double step = tickStep(largest);
  // The small amount taken off keeps a quotient that rounding left a hair above a whole number
  // from adding an empty step. A largest value of 37 gives the step 10 and the top 40.
  return std::max(1.0, std::ceil(largest / step - 1e-9) * step);
}

void Chart::addBar(const char* kind, double x, double barWidth, double value, const std::string& tooltip,
                   const std::string& data) {
  // data goes in as it stands, as finished attributes; only the tooltip is escaped here.
  svg += "<rect class=\"bar " + std::string(kind) + "\" " + data + " x=\"" + px(x) + "\" y=\"" + px(yOf(value)) +
         "\" width=\"" + px(barWidth) + "\" height=\"" + px(heightOf(value)) + "\"><title>" + escaped(tooltip) +
         "</title></rect>\n";
}

void Chart::addMark(double x, double markWidth, double value, const std::string& tooltip, const std::string& data) {
  // The mark is 2 high, so starting 1 above the value centres it there.
  svg += "<rect class=\"mark\" " + data + " x=\"" + px(x) + "\" y=\"" + px(yOf(value) - 1) + "\" width=\"" +
         px(markWidth) + "\" height=\"2\"><title>" + escaped(tooltip) + "</title></rect>\n";
}

void Chart::addLabel(int32_t group, const std::string& label) {
  constexpr double kWideEnough = 16;  // for two digits at the usual size
  const char* size = groupWidth >= kWideEnough ? "tick" : "tick small";
  svg += "<text class=\"" + std::string(size) + "\" x=\"" + px(xOf(group) + groupWidth / 2) + "\" y=\"" +
         px(kTop + kPlotHeight + 14) + "\" text-anchor=\"middle\">" + escaped(label) + "</text>\n";
}

std::string Chart::page() const {
  const double w = width();
  const double h = kTop + kPlotHeight + kBottom;
  std::string out = "<svg id=\"" + id + "\" role=\"img\" aria-labelledby=\"" + id + "-title " + id +
                    "-desc\" viewBox=\"0 0 " + px(w) + " " + px(h) + "\" style=\"max-width:" + px(w) +
                    "px\">\n<title id=\"" + id + "-title\">" + escaped(title) + "</title>\n<desc id=\"" + id +
                    "-desc\">" + escaped(description) + "</desc>\n";
  const double step = tickStep(largest);
  // The tolerance keeps the tick at largest itself.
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
  // SVG paints in document order: the bars cover the grid lines, and the base line, added last,
  // covers the feet of the bars.
  out += svg;
  out += "<line class=\"axis\" x1=\"" + px(kLeft) + "\" x2=\"" + px(w - kRight) + "\" y1=\"" +
         px(kTop + kPlotHeight) + "\" y2=\"" + px(kTop + kPlotHeight) + "\"/>\n</svg>\n";
  return out;
}

}  // namespace draws
