#include "draws/stats/stats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "draws/messages.h"
#include "digits/tally.h"
#include "draws/stats/shapes_chance.h"
#include "recio/input_editing.h"

namespace draws {

namespace {

struct Counting {
  ProblemHandler handler;
  void* context;
  PeriodFilter filter;
  DrawsCounted counted;
  uint32_t lowest;  // the low numbers are 1 to lowest: half the pool
};

void passProblem(void* context, const Problem& problem) {
  auto& counting = *static_cast<Counting*>(context);
  counting.handler(counting.context, problem);
}


// The numbers 0 to 127 as two words of bits, x at bit x % 64 of word x / 64.
struct NumberBits {
  uint64_t words[2];
  void add(int32_t x) { words[x >> 6] |= uint64_t(1) << (x & 63); }
  bool has(int32_t x) const { return (words[x >> 6] >> (x & 63) & 1) != 0; }
};

// Where the pairs of each larger number begin: pairIndex(0, b), looked up
// rather than multiplied, as the pairs of a million draws are counted.
constexpr auto kPairRows = [] {
  std::array<int32_t, kLargestPool + 1> rows{};
  for (int32_t b = 0; b <= kLargestPool; ++b) rows[b] = pairIndex(0, b);
  return rows;
}();

void tally(Tally& row, int64_t index) {
  if (row.count++ == 0) row.drawsSince = index;
}

// The period just before the counted one starts below its oldest draw: a
// draw counted after some set aside means those lay inside the period.
void setAside(DrawsCounted& counted, const DrawRead& draw) {
  if (counted.draws == 0 || counted.before.draws >= counted.draws) return;
  addToSpan(counted.before, draw);
  for (int32_t k = 0; k < draw.count; ++k) {
    const auto x = static_cast<uint32_t>(draw.numbers[k]);
    if (x <= static_cast<uint32_t>(kLargestPool)) ++counted.beforeCounts[x];
  }
}

void countDraw(void* context, const DrawRead& draw) {
  auto& counting = *static_cast<Counting*>(context);
  DrawsCounted& counted = counting.counted;
  if (!counting.filter.takes(draw)) {
    setAside(counted, draw);
    return;
  }
  if (counted.before.draws > 0) {
    counted.before = {};
    std::fill(std::begin(counted.beforeCounts), std::end(counted.beforeCounts), 0);
  }
  const int64_t index = counted.draws++;

  // Odd, low and in a row read off the numbers as they come: bits mark the
  // numbers drawn, so that x + 1 is found among them at once.
  NumberBits bits{};
  int32_t sum = 0;
  int32_t odd = 0;
  int32_t low = 0;
  int32_t numbers[kMostNumbers];
  int32_t count = 0;
  for (int32_t k = 0; k < draw.count && k < kMostNumbers; ++k) {
    // A line with a problem may hold anything; the file is refused then anyway.
    const auto x = static_cast<uint32_t>(draw.numbers[k]);
    if (x > static_cast<uint32_t>(kLargestPool)) continue;
    if (counted.numberCounts[x]++ == 0) counted.drawsSince[x] = index;
    bits.add(static_cast<int32_t>(x));
    sum += static_cast<int32_t>(x);
    odd += static_cast<int32_t>(x & 1);
    low += x <= counting.lowest ? 1 : 0;
    numbers[count++] = static_cast<int32_t>(x);
  }
  int32_t runs = 0;
  int64_t* const pairCounts = counted.pairCounts.data();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t x = numbers[i];
    runs += bits.has(x + 1) ? 1 : 0;
    for (int32_t j = i + 1; j < count; ++j) {
      const int32_t y = numbers[j];
      const int32_t pair = x < y ? kPairRows[y] + x : kPairRows[x] + y;
      if (pairCounts[pair]++ == 0) [[unlikely]] counted.pairsSince[pair] = index;
    }
  }
  tally(counted.odd[odd], index);
  tally(counted.low[low], index);
  if (runs < kMostNumbers) tally(counted.runs[runs], index);
  if (sum <= kLargestSum) tally(counted.sums[sum], index);
}

// The pool as the header gives it, read ahead of the check, which reads it
// again (and refuses a header that is wrong): the low numbers are known by it
// while the draws are counted.
int32_t poolOfHeader(std::FILE* file) {
  uint8_t header[16] = {};
  const size_t length = std::fread(header, 1, sizeof header, file);
  std::rewind(file);
  const auto available = static_cast<int32_t>(length);
  int32_t values[2] = {0, 0};
  const recio::FieldsConverted count =
      recio::convertFields(header, available, layouts::kNumbersPerDrawWidth, 1, &values[0]);
  recio::convertFields(header + count.taken, available - count.taken, layouts::kPoolSizeWidth, 1, &values[1]);
  return values[1];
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

// The digits that more of the pool's numbers, written with two digits, hold
// than the average digit: pool * 2 / 10.
std::vector<int32_t> commonDigitsOf(int32_t pool) {
  int32_t times[kDigits] = {};
  for (int32_t x = 1; x <= pool; ++x) {
    ++times[x / 10];
    ++times[x % 10];
  }
  std::vector<int32_t> digits;
  for (int32_t d = 0; d < kDigits; ++d) {
    if (times[d] * kDigits > pool * 2) digits.push_back(d);
  }
  return digits;
}

ShapeRow shapeRow(std::string value, const Tally& tally, int64_t draws, double p) {
  ShapeRow row{std::move(value), tally.count, binomialChance(draws, p), false, 0, tally.drawsSince};
  row.hasZ = zScore(row.chance, double(row.count), row.z);
  return row;
}

std::vector<ShapeRow> shapeRows(const Tally* tallies, const std::vector<double>& chances, int32_t first,
                                int64_t draws) {
  std::vector<ShapeRow> rows;
  for (size_t i = 0; i < chances.size(); ++i) {
    rows.push_back(shapeRow(std::to_string(first + int32_t(i)), tallies[i], draws, chances[i]));
  }
  return rows;
}

void rankPairs(StatsReport& report) {
  const auto pairs = static_cast<int32_t>(report.pairs.size());
  std::vector<int32_t> order(pairs);
  report.listedPairs = std::min(kListedPairs, pairs);
  const auto ranked = [&](int32_t* into, auto before) {
    for (int32_t i = 0; i < pairs; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), before);
    std::copy(order.begin(), order.begin() + report.listedPairs, into);
  };
  const std::vector<ShapeRow>& rows = report.pairs;
  ranked(report.mostFrequentPairs, [&](int32_t a, int32_t b) { return rows[a].count > rows[b].count; });
  ranked(report.leastFrequentPairs, [&](int32_t a, int32_t b) { return rows[a].count < rows[b].count; });
}

void addShapes(StatsReport& report, const DrawsCounted& counted) {
  const Lottery& lottery = counted.lottery;
  const int64_t draws = counted.draws;
  const double pair = pairChance(lottery);
  for (int32_t a = 1; a <= lottery.poolSize; ++a) {
    for (int32_t b = a + 1; b <= lottery.poolSize; ++b) {
      const int32_t at = pairIndex(a, b);
      report.pairs.push_back(shapeRow(std::to_string(a) + '-' + std::to_string(b),
                                      Tally{counted.pairCounts[at], counted.pairsSince[at]}, draws, pair));
    }
  }
  rankPairs(report);
  report.odd = shapeRows(counted.odd, oddChances(lottery), 0, draws);
  report.low = shapeRows(counted.low, lowChances(lottery), 0, draws);
  report.sums = shapeRows(counted.sums + leastSum(lottery), sumChances(lottery), leastSum(lottery), draws);
  report.runs = shapeRows(counted.runs, runChances(lottery), 0, draws);
}

}  // namespace

DrawsCounted countDraws(std::FILE* file, const Period& period, ProblemHandler handler, void* context) {
  Counting counting{handler, context, PeriodFilter(period), {}, 0};
  DrawsCounted& counted = counting.counted;
  counted.pairCounts.assign(kPairs, 0);
  counted.pairsSince.assign(kPairs, -1);
  std::fill(std::begin(counted.drawsSince), std::end(counted.drawsSince), -1);
  for (Tally* shape : {counted.odd, counted.low}) std::fill(shape, shape + kMostNumbers + 1, Tally{0, -1});
  std::fill(std::begin(counted.runs), std::end(counted.runs), Tally{0, -1});
  std::fill(std::begin(counted.sums), std::end(counted.sums), Tally{0, -1});
  counting.lowest = static_cast<uint32_t>(std::max(0, poolOfHeader(file) / 2));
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
  report.commonDigits = commonDigitsOf(lottery.poolSize);
  report.numberChance = numberChance(lottery, counted.draws);
  for (int32_t x = 1; x <= lottery.poolSize; ++x) {
    NumberRow& row = report.numbers[x];
    row.count = counted.numberCounts[x];
    row.hasZ = zScore(report.numberChance, double(row.count), row.z);
    row.drawsSince = counted.drawsSince[x];
    row.absence = absenceChance(lottery, row.drawsSince < 0 ? counted.draws : row.drawsSince);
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
  if (report.listed > 0) {
    report.mostFarOut = numbersAsFarOut(lottery, counted.draws, counts[report.mostFrequent[0]]);
    report.leastFarOut = numbersAsFarOut(lottery, counted.draws, counts[report.leastFrequent[0]]);
    report.longestAwayNumbers = pool * report.numbers[report.longestAbsent[0]].absence;
  }
  addShapes(report, counted);
  report.before = counted.before;
  report.comparison =
      periodsDiffer(lottery, counted.numberCounts, counted.draws, counted.beforeCounts, counted.before.draws);
  return report;
}

}  // namespace draws
