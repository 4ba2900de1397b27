/*
 * Turns a finished StatsReport into the plain-text report, one string built from top to bottom by
 * statsText. The figures arrive counted and ranked; only the sums are regrouped here, into bands.
 * Each table is filled in two passes: the first finds the largest count or expectation, the second
 * adds every row together with its bar on that one scale, because Table matches bars to rows by
 * position.
 */
#include <algorithm>
#include <string>

#include "draws/messages.h"
#include "draws/stats/shapes_chance.h"
#include "draws/stats/stats_formats.h"
#include "draws/stats/stats_words.h"
#include "draws/text_table.h"

namespace draws {

namespace {

// The entries of numbers are lottery numbers that index report.numbers directly, and there must be
// at least report.listed of them. The brackets hold the count, as in "7 (12), 31 (11)", or with
// absence the draws since, where a negative value reads as never.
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

// Unlike in numberList, the entries are positions in report.pairs, so the label of a pair comes
// from its row.
std::string pairList(const StatsReport& report, const int32_t* pairs) {
  std::string list;
  for (int32_t i = 0; i < report.listedPairs; ++i) {
    const ShapeRow& row = report.pairs[pairs[i]];
    if (i > 0) list += ", ";
    list += row.value + " (" + std::to_string(row.count) + ")";
  }
  return list;
}

std::string sinceText(int64_t since) { return since < 0 ? std::string(_("never")) : std::to_string(since); }

// A short table of a shape: a row per value, with the bar of its count.
void appendShape(std::string& text, const std::string& heading, const std::string& label,
                 const std::vector<ShapeRow>& rows) {
  text += heading + '\n';
  Table table;
  table.rows.push_back({label, _("Draws"), _("Chance gives"), _("z"), _("Draws since")});
  double largest = 0;
  // Expectations take part as well as counts, so that a chance mark beyond the longest bar still
  // fits the scale.
  for (const ShapeRow& row : rows) largest = std::max({largest, double(row.count), row.chance.expected});
  for (const ShapeRow& row : rows) {
    table.rows.push_back({row.value, std::to_string(row.count), localFixed(row.chance.expected, 1),
                          zText(row.hasZ, row.z), sinceText(row.drawsSince)});
    table.bars.push_back(bar(double(row.count), row.chance.expected, scaleFor(largest)));
  }
  table.appendTo(text);
  text += '\n';
}

// The sums in bands of a round width, some fifteen at most, so that the table
// stays short; each band's chance is the sum of its sums' chances.
std::vector<ShapeRow> sumBands(const std::vector<ShapeRow>& sums, int32_t least, int64_t draws) {
  constexpr size_t kMostBands = 15;
  int32_t width = 1;
  // The first step that gives at most kMostBands wins. With least 21 and 259 sums, last is 279:
  // step 10 would give (279 - 20) / 10 + 1 = 26 bands, step 20 gives 13, so width is 20. If even
  // 200 gives too many, it is kept all the same.
  for (const int32_t step : {1, 2, 5, 10, 20, 25, 50, 100, 200}) {
    width = step;
    const int32_t first = least / step * step;
    const auto last = static_cast<int32_t>(least + sums.size() - 1);
    if (size_t((last - first) / step + 1) <= kMostBands) break;
  }
  std::vector<ShapeRow> bands;
  double p = 0;
  Tally tally{0, -1};
  int32_t bandStart = 0;
  for (size_t i = 0; i < sums.size(); ++i) {
    const int32_t sum = least + int32_t(i);
    // Bands start at multiples of the width, so the first and the last may be cut short: with
    // width 20 and least 21 they run 21-39, 40-59 and so on.
    if (i == 0 || sum % width == 0) {
      bandStart = sum;
      p = 0;
      tally = {0, -1};
    }
    const ShapeRow& row = sums[i];
    // Dividing an expectation by the draws gives back the chance in one draw, and these chances
    // add up because a draw has just one sum. With no draws the division is avoided and p stays 0.
    p += draws > 0 ? row.chance.expected / double(draws) : 0.0;
    tally.count += row.count;
    // A band was last seen when the most recent of its sums was: from -1, 12 and 4 it gets 4, and
    // it stays -1 only if none of them came up.
    if (row.drawsSince >= 0 && (tally.drawsSince < 0 || row.drawsSince < tally.drawsSince)) {
      tally.drawsSince = row.drawsSince;
    }
    if (i + 1 == sums.size() || (sum + 1) % width == 0) {
      // The chance is worked out anew from the summed p, since the spread that z is measured
      // against cannot be added up from the single sums.
      ShapeRow band{width == 1 ? std::to_string(sum) : std::to_string(bandStart) + "-" + std::to_string(sum),
                    tally.count, binomialChance(draws, p), false, 0, tally.drawsSince};
      band.hasZ = zScore(band.chance, double(band.count), band.z);
      bands.push_back(band);
    }
  }
  return bands;
}

}  // namespace

// Which section comes last depends on report.compared, and a shape table leaves a blank line
// behind it, so the end is trimmed until a single newline remains.
std::string statsText(const StatsReport& report) {
  const DrawsCounted& counted = report.counted;
  const Lottery& lottery = counted.lottery;
  const int32_t pool = lottery.poolSize;
  std::string text;
  if (!report.title.empty()) text += report.title + '\n';
  text += formatText(_("%s: lottery %d of %d, %s"), report.path.c_str(), lottery.numbersPerDraw, pool,
                     describePeriod(counted.span).c_str());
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
  text += commonDigitsInWords(report.commonDigits) + "\n\n";

  text += _("Numbers:\n");
  Table numbers;
  numbers.rows.push_back({_("Number"), _("Draws"), _("Chance gives"), _("z"), _("Draws since"), _("So long by chance")});
  // All numbers share one expectation, so the search starts from it and only the counts are
  // compared. Rows are indexed by the number itself, hence 1 to pool inclusive.
  largest = report.numberChance.expected;
  for (int32_t x = 1; x <= pool; ++x) largest = std::max(largest, double(report.numbers[x].count));
  for (int32_t x = 1; x <= pool; ++x) {
    const NumberRow& row = report.numbers[x];
    numbers.rows.push_back({std::to_string(x), std::to_string(row.count), localFixed(report.numberChance.expected, 1),
                            zText(row.hasZ, row.z), sinceText(row.drawsSince), chanceInWords(row.absence)});
    numbers.bars.push_back(bar(double(row.count), report.numberChance.expected, scaleFor(largest)));
  }
  numbers.appendTo(text);
  text += formatText(_("%s the count, %s what chance gives on average\n"), kBarCell, kChanceMark);
  text += zInWords() + '\n';
  text += _("So long by chance: the chance that a number stays away at least as long as it has.\n");
  text += '\n';

  text += formatText(_("Most frequent: %s\n"), numberList(report, report.mostFrequent, false).c_str());
  text += "  " + farOutInWords(report.mostFarOut, pool) + '\n';
  text += formatText(_("Least frequent: %s\n"), numberList(report, report.leastFrequent, false).c_str());
  text += "  " + farOutInWords(report.leastFarOut, pool) + '\n';
  text += formatText(_("Longest absent, in draws since: %s\n"), numberList(report, report.longestAbsent, true).c_str());
  text += "  " + awayInWords(report.longestAwayNumbers, pool) + '\n';
  const Evenness& evenness = report.evenness;
  // Without a test there are no figures to show; the sentence from evennessInWords covers that
  // case too.
  if (evenness.known) {
    text += formatText(ngettext("Chi-square %s with %d degree of freedom, p = %s\n",
                                "Chi-square %s with %d degrees of freedom, p = %s\n",
                                static_cast<unsigned long>(evenness.degreesOfFreedom)),
                       localFixed(evenness.chiSquare, 2).c_str(),
                       evenness.degreesOfFreedom, localFixed(evenness.pValue, 3).c_str());
  }
  text += evennessInWords(evenness) + "\n\n";

  // The check also guards pairs[0], whose expectation can speak for the rest because every pair is
  // equally likely.
  if (!report.pairs.empty()) {
    text += formatText(_("Pairs, two numbers in one draw: chance gives each pair %s draws\n"),
                       localFixed(report.pairs[0].chance.expected, 1).c_str());
    text += formatText(_("Most frequent: %s\n"), pairList(report, report.mostFrequentPairs).c_str());
    text += formatText(_("Least frequent: %s\n"), pairList(report, report.leastFrequentPairs).c_str());
    text += '\n';
  }
  appendShape(text, _("Odd numbers in a draw:"), _("Odd"), report.odd);
  appendShape(text, formatText(_("Low numbers (1 to %d) in a draw:"), pool / 2), _("Low"), report.low);
  // The draws must be the same ones that the expectations in report.sums were made from, as
  // sumBands divides by them.
  appendShape(text, _("The sum of a draw's numbers:"), _("Sum"),
              sumBands(report.sums, leastSum(lottery), counted.draws));
  appendShape(text, _("Numbers in a row (n and n + 1 both drawn), pairs of them in a draw:"), _("In a row"),
              report.runs);

  if (report.compared) {
    text += formatText(_("Beside the period just before it: %s\n"), describePeriod(report.before).c_str());
    const Evenness& comparison = report.comparison;
    if (comparison.known) {
      text += formatText(ngettext("Chi-square %s with %d degree of freedom, p = %s\n",
                                  "Chi-square %s with %d degrees of freedom, p = %s\n",
                                  static_cast<unsigned long>(comparison.degreesOfFreedom)),
                         localFixed(comparison.chiSquare, 2).c_str(), comparison.degreesOfFreedom,
                         localFixed(comparison.pValue, 3).c_str());
    }
    text += comparisonInWords(comparison) + '\n';
  }
  while (text.size() > 1 && text[text.size() - 2] == '\n') text.pop_back();
  return text;
}

}  // namespace draws
