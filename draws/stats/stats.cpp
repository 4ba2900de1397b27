#include "draws/stats/stats.h"

#include <algorithm>
#include <cmath>

#include "draws/messages.h"
#include "digits/tally.h"

namespace draws {

namespace {

struct Counting {
  ProblemHandler handler;
  void* context;
  PeriodFilter filter;
  DrawsCounted counted;
};

void passProblem(void* context, const Problem& problem) {
  auto& counting = *static_cast<Counting*>(context);
  counting.handler(counting.context, problem);
}

void countDraw(void* context, const DrawRead& draw) {
  auto& counting = *static_cast<Counting*>(context);
  DrawsCounted& counted = counting.counted;
  if (!counting.filter.takes(draw)) return;
  const int64_t index = counted.draws++;

  for (int32_t k = 0; k < draw.count; ++k) {
    // A line with a problem may hold anything; the file is refused then anyway.
    const auto x = static_cast<uint32_t>(draw.numbers[k]);
    if (x > static_cast<uint32_t>(kLargestPool)) continue;
    ++counted.numberCounts[x];
    if (counted.drawsSince[x] < 0) counted.drawsSince[x] = index;
  }
}

// The digits of the counted draws, by the tally's own rule, from the numbers'
// counts: a number drawn n times puts its two digit columns, tens then units,
// n times into the tally. The same sum as draw by draw, but once per number of
// the pool instead of once per number drawn.
void countDigitsOfNumbers(DrawsCounted& counted) {
  for (int32_t x = 1; x <= kLargestPool; ++x) {
    if (counted.numberCounts[x] == 0) continue;
    const int32_t cells[2] = {x / 10, x % 10};
    int32_t numberDigits[kDigits] = {};
    digits::countDigits(cells, 2, numberDigits);
    for (int32_t d = 0; d < kDigits; ++d) counted.digitCounts[d] += counted.numberCounts[x] * numberDigits[d];
  }
}

}  // namespace

DrawsCounted countDraws(std::FILE* file, const Period& period, ProblemHandler handler, void* context) {
  Counting counting{handler, context, PeriodFilter(period), {}};
  DrawsCounted& counted = counting.counted;
  std::fill(std::begin(counted.drawsSince), std::end(counted.drawsSince), -1);
  counted.check = checkDraws(file, passProblem, countDraw, &counting);
  counted.span = counting.filter.span();
  counted.lottery = {counted.check.numbersPerDraw, counted.check.poolSize};
  countDigitsOfNumbers(counted);
  return counted;
}

StatsReport makeReport(const std::string& path, const DrawsCounted& counted) {
  StatsReport report{};
  report.path = path;
  report.counted = counted;
  const Lottery& lottery = counted.lottery;
  for (int32_t d = 0; d < kDigits; ++d) report.totalDigits += counted.digitCounts[d];
  for (int32_t d = 0; d < kDigits; ++d) {
    DigitRow& row = report.digits[d];
    row.count = counted.digitCounts[d];
    row.share = report.totalDigits > 0 ? double(row.count) / double(report.totalDigits) : 0.0;
    row.chance = digitChance(lottery, counted.draws, d);
    row.hasZ = zScore(row.chance, double(row.count), row.z);
  }
  report.numberChance = numberChance(lottery, counted.draws);
  for (int32_t x = 1; x <= lottery.poolSize; ++x) {
    NumberRow& row = report.numbers[x];
    row.count = counted.numberCounts[x];
    row.hasZ = zScore(report.numberChance, double(row.count), row.z);
    row.drawsSince = counted.drawsSince[x];
  }
  report.evenness = numbersEvenness(lottery, counted.draws, counted.numberCounts);

  int32_t order[kLargestPool];
  const int32_t pool = lottery.poolSize;
  report.listed = std::min(kListed, pool);
  const auto ranked = [&](int32_t* into, auto before) {
    for (int32_t i = 0; i < pool; ++i) order[i] = i + 1;
    std::stable_sort(order, order + pool, before);
    std::copy(order, order + report.listed, into);
  };
  const int64_t* counts = counted.numberCounts;
  ranked(report.mostFrequent, [&](int32_t a, int32_t b) { return counts[a] > counts[b]; });
  ranked(report.leastFrequent, [&](int32_t a, int32_t b) { return counts[a] < counts[b]; });
  // Absent from every counted draw is the longest absence of all.
  const auto absence = [&](int32_t x) { return counted.drawsSince[x] < 0 ? INT64_MAX : counted.drawsSince[x]; };
  ranked(report.longestAbsent, [&](int32_t a, int32_t b) { return absence(a) > absence(b); });
  return report;
}

std::string evennessInWords(const Evenness& evenness) {
  if (!evenness.known) return _("Every draw takes the whole pool: the numbers cannot be more or less even");
  // The p-value as a player reads odds: so many times in 10, in 100, in 1000.
  const double p = evenness.pValue;
  // The coarsest of them that still shows the value: 0.0949 is 9 times in 100,
  // not 1 in 10.
  std::string often;
  const long long in = p >= 0.095 ? 10 : p >= 0.0095 ? 100 : 1000;
  const long long times = std::llround(p * double(in));
  constexpr double kAlmostAlways = 0.95;  // beyond, "10 times in 10" would claim too much
  if (p >= kAlmostAlways) {
    often = _("almost every time");
  } else if (times < 1) {
    often = _("less than once in 1000");
  } else {
    often = formatText(ngettext("%lld time in %lld", "%lld times in %lld", static_cast<unsigned long>(times)), times,
                       in);
  }
  constexpr double kUsualLevel = 0.05;
  if (p >= kUsualLevel) {
    return formatText(_("The numbers are as even as chance makes them: pure chance comes out this uneven or more "
                        "%s"),
                      often.c_str());
  }
  return formatText(_("The numbers are less even than chance usually makes them: pure chance comes out this uneven "
                      "or more only %s"),
                    often.c_str());
}

}  // namespace draws
