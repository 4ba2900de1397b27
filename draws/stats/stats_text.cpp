#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draws/messages.h"
#include "draws/stats/stats_formats.h"

namespace draws {

namespace {

constexpr int32_t kBarWidth = 40;
constexpr const char kBarCell[] = "\u2588";     // a full block: the count
constexpr const char kChanceMark[] = "\u2503";  // a heavy vertical line: chance
constexpr const char kNoValue[] = "\u2014";     // an em dash

// Characters, not bytes: a Cyrillic letter takes two bytes of UTF-8 and one
// column of the screen.
size_t characters(const std::string& text) {
  size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string padded(const std::string& text, size_t width, bool right) {
  const size_t have = characters(text);
  const std::string fill(width > have ? width - have : 0, ' ');
  return right ? fill + text : text + fill;
}

// A table whose columns are as wide as their widest cell; the first column
// is a label, the others figures, right-aligned; the bar comes last as it is.
struct Table {
  std::vector<std::vector<std::string>> rows;  // the heading first
  std::vector<std::string> bars;               // one per row after the heading

  void appendTo(std::string& text) const {
    std::vector<size_t> widths(rows[0].size(), 0);
    for (const auto& row : rows) {
      for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], characters(row[c]));
    }
    for (size_t r = 0; r < rows.size(); ++r) {
      std::string line;
      for (size_t c = 0; c < rows[r].size(); ++c) {
        if (c > 0) line += "  ";
        line += padded(rows[r][c], widths[c], true);
      }
      if (r > 0 && !bars[r - 1].empty()) line += "  " + bars[r - 1];
      while (!line.empty() && line.back() == ' ') line.pop_back();
      text += line + '\n';
    }
  }
};

// A bar of the count with the mark of what chance gives, both on one scale.
std::string bar(double count, double expected, double scale) {
  const auto length = static_cast<int32_t>(std::lround(count * scale));
  const auto mark = static_cast<int32_t>(std::lround(expected * scale));
  std::string text;
  for (int32_t i = 0; i < std::max(length, mark + 1); ++i) {
    text += i == mark ? kChanceMark : i < length ? kBarCell : " ";
  }
  return text;
}

double scaleFor(double largest) { return largest > 0 ? kBarWidth / largest : 0.0; }

std::string zText(bool hasZ, double z) {
  if (!hasZ) return kNoValue;
  const std::string value = localFixed(z, 2);
  return value[0] == '-' || value.find_first_of("123456789") == std::string::npos ? value : "+" + value;
}

std::string numberList(const StatsReport& report, const int32_t* numbers, bool absence) {
  std::string list;
  for (int32_t i = 0; i < report.listed; ++i) {
    const int32_t x = numbers[i];
    if (i > 0) list += ", ";
    list += std::to_string(x) + " (";
    if (!absence) {
      list += std::to_string(report.numbers[x].count);
    } else if (report.numbers[x].drawsSince < 0) {
      list += _("never");
    } else {
      list += std::to_string(report.numbers[x].drawsSince);
    }
    list += ")";
  }
  return list;
}

}  // namespace

std::string statsText(const StatsReport& report) {
  const DrawsCounted& counted = report.counted;
  const Lottery& lottery = counted.lottery;
  std::string text = formatText(_("%s: lottery %d of %d, %lld draws counted (lines %lld to %lld)"),
                                report.path.c_str(), lottery.numbersPerDraw, lottery.poolSize,
                                static_cast<long long>(counted.draws), static_cast<long long>(counted.firstLine),
                                static_cast<long long>(counted.lastLine));
  if (counted.datedDraws > 0) {
    text += formatText(_(", dated %s to %s"), counted.earliestDate, counted.latestDate);
  }
  text += "\n\n";

  text += _("Digits, each number written with two digits as the draws file writes it:\n");
  Table digits;
  digits.rows.push_back({_("Digit"), _("Count"), _("Share"), _("Chance gives"), _("z")});
  double largest = 0;
  for (const DigitRow& row : report.digits) largest = std::max({largest, double(row.count), row.chance.expected});
  for (int32_t d = 0; d < kDigits; ++d) {
    const DigitRow& row = report.digits[d];
    digits.rows.push_back({std::to_string(d), std::to_string(row.count), localFixed(row.share * 100, 1) + " %",
                           localFixed(row.chance.expected, 1), zText(row.hasZ, row.z)});
    digits.bars.push_back(bar(double(row.count), row.chance.expected, scaleFor(largest)));
  }
  digits.appendTo(text);
  text += '\n';

  text += _("Numbers:\n");
  Table numbers;
  numbers.rows.push_back({_("Number"), _("Draws"), _("Chance gives"), _("z"), _("Draws since")});
  largest = report.numberChance.expected;
  for (int32_t x = 1; x <= lottery.poolSize; ++x) largest = std::max(largest, double(report.numbers[x].count));
  for (int32_t x = 1; x <= lottery.poolSize; ++x) {
    const NumberRow& row = report.numbers[x];
    numbers.rows.push_back({std::to_string(x), std::to_string(row.count), localFixed(report.numberChance.expected, 1),
                            zText(row.hasZ, row.z),
                            row.drawsSince < 0 ? std::string(_("never")) : std::to_string(row.drawsSince)});
    numbers.bars.push_back(bar(double(row.count), report.numberChance.expected, scaleFor(largest)));
  }
  numbers.appendTo(text);
  text += formatText(_("%s the count, %s what chance gives on average; z: how many standard deviations from it\n"),
                     kBarCell, kChanceMark);
  text += '\n';

  text += formatText(_("Most frequent: %s\n"), numberList(report, report.mostFrequent, false).c_str());
  text += formatText(_("Least frequent: %s\n"), numberList(report, report.leastFrequent, false).c_str());
  text += formatText(_("Longest absent, in draws since: %s\n"), numberList(report, report.longestAbsent, true).c_str());
  const Evenness& evenness = report.evenness;
  if (evenness.known) {
    text += formatText(_("Chi-square %s with %d degrees of freedom, p = %s\n"), localFixed(evenness.chiSquare, 2).c_str(),
                       evenness.degreesOfFreedom, localFixed(evenness.pValue, 3).c_str());
  }
  text += evennessInWords(evenness) + '\n';
  return text;
}

}  // namespace draws
