// The tables of the text reports: columns as wide as their widest cell,
// counted in characters (a Cyrillic letter takes two bytes of UTF-8 and one
// column of the screen), and a bar per row of the count with the mark of what
// chance gives.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace draws {

inline constexpr const char kBarCell[] = "\u2588";     // a full block: the count
inline constexpr const char kChanceMark[] = "\u2503";  // a heavy vertical line: chance
inline constexpr const char kNoValue[] = "\u2014";     // an em dash

size_t characters(const std::string& text);
std::string padded(const std::string& text, size_t width, bool right);

// The first column is a label, the others figures, all right-aligned; the bar
// comes last as it is.
struct Table {
  std::vector<std::vector<std::string>> rows;  // the heading first
  std::vector<std::string> bars;               // one per row after the heading

  void appendTo(std::string& text) const;
};

// A bar of the count with the mark of what chance gives, both on one scale.
std::string bar(double count, double expected, double scale);
// The scale that makes the largest value the full width of a bar.
double scaleFor(double largest);

// z with its sign, the em dash where there is none.
std::string zText(bool hasZ, double z);

}  // namespace draws
