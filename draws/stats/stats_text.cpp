#include <algorithm>
#include <string>

#include "draws/messages.h"
#include "draws/stats/stats_formats.h"
#include "draws/text_table.h"

namespace draws {

namespace {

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
  std::string text = formatText(_("%s: lottery %d of %d, %s"), report.path.c_str(), lottery.numbersPerDraw,
                                lottery.poolSize, describePeriod(counted.span).c_str());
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
