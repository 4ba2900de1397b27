// The parts of the reports' pages: text put in as text, the style they
// share, and a bar chart in SVG with its axes, a title and a description for
// a screen reader, and a <title> on every bar for the pointer.
#pragma once

#include <cstdint>
#include <string>

namespace draws {

// Text put into the page as text, never as markup: a file name may hold < or &.
std::string escaped(const std::string& text);

// A length in the SVG: one decimal, a point whatever the locale.
std::string px(double value);

// The chart's frame: a plot of kPlotHeight with room for the axis labels.
inline constexpr double kPlotHeight = 200;
inline constexpr double kTop = 12;
inline constexpr double kLeft = 56;
inline constexpr double kBottom = 44;
inline constexpr double kRight = 12;

// A round step for the value axis, some four to eight ticks up to largest.
double tickStep(double largest);
// The top of the value axis: the first tick at or above the largest value.
double axisTop(double largest);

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

  // A bar with its <title>; data holds the attributes that give its figures.
  void addBar(const char* kind, double x, double barWidth, double value, const std::string& tooltip,
              const std::string& data);
  // A short mark across a group at the value, for what chance gives.
  void addMark(double x, double markWidth, double value, const std::string& tooltip, const std::string& data);
  // A label under the group; small where the groups are narrow, so that every
  // one of 99 numbers has its own.
  void addLabel(int32_t group, const std::string& label);
  // The chart whole: its frame, ticks, labels and the bars.
  std::string page() const;
};

inline constexpr const char kPageStyle[] = R"(<style>
body{font-family:sans-serif;margin:1.5em auto;max-width:70em;padding:0 1em;color:#111;background:#fff}
h1{font-size:1.5em}h2{font-size:1.2em;margin-top:1.6em}
svg{width:100%;height:auto;display:block}
.bar.count{fill:#2b5d9c}.bar.chance{fill:#c9c9c9;stroke:#777;stroke-width:.5}
.bar.since{fill:#b5651d}.bar.never{fill:url(#never);stroke:#b5651d;stroke-width:.5}
.chance-line{stroke:#111;stroke-width:1.5;stroke-dasharray:6 3}
.grid{stroke:#e4e4e4}.axis{stroke:#111}.tick{font-size:10px;fill:#333}.tick.small{font-size:7px}
.label{font-size:12px;fill:#111}.mark{fill:#111}.cell{stroke:#fff;stroke-width:.5}
.key{display:inline-block;width:.9em;height:.9em;vertical-align:middle;border:1px solid #777}
.key.dash{width:1.6em;height:0;border:0;border-top:2px dashed #111}
.tables{display:flex;flex-wrap:wrap;gap:0 2em;align-items:flex-start}
table{border-collapse:collapse;margin:.6em 0;font-size:.9em}
th,td{border:1px solid #bbb;padding:.15em .5em;text-align:right}caption{text-align:left;font-weight:bold}
.verdict{font-size:1.1em;border-left:4px solid #2b5d9c;padding-left:.6em}
@media print{body{max-width:none;margin:0}*{-webkit-print-color-adjust:exact;print-color-adjust:exact}
section{break-inside:avoid}table{break-inside:auto}thead{display:table-header-group}a{color:inherit}}
</style>
)";


}  // namespace draws
