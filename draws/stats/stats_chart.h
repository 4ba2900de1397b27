// An SVG bar chart of the stats page, drawn as text: the frame, a value
// axis with round ticks, and the bars and labels that the page adds, each
// bar with its value as a title.
#pragma once

#include <cstdint>
#include <string>

namespace draws {

// Text put into the page as text, never as markup: a file name may hold < or &.
std::string escaped(const std::string& text);

// A figure for a person (the locale's decimal sign), and a length in the
// SVG (a point, whatever the locale).
std::string number(double value);
std::string px(double value);

// A z for a table of the page (a dash where there is none), and the draws
// since ("never" where none).
std::string zText(bool hasZ, double z);
std::string sinceText(int64_t since);

// The top of the value axis: the first round tick at or above the largest value.
double axisTop(double largest);

// The chart's frame: a plot of kPlotHeight with room for the axis labels.
constexpr double kPlotHeight = 200;
constexpr double kTop = 12;
constexpr double kLeft = 56;
constexpr double kBottom = 44;
constexpr double kRight = 12;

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
              const std::string& data);
  // A short mark across a group at the value, for what chance gives.
  void addMark(double x, double markWidth, double value, const std::string& tooltip, const std::string& data);
  // A label under the group; small where the groups are narrow, so that
  // every one of 99 numbers has its own.
  void addLabel(int32_t group, const std::string& label);
  std::string page() const;
};

}  // namespace draws
