// stats: what the counts of a draws file mean. The draws are read in one pass
// by the check itself, so that a file is counted exactly as lottery-digits
// reads it and refused where check finds a problem; only counts are kept, so
// that a million draws take the memory of ten. The report then sets each digit
// and each number against what chance gives (draws/stats/chance.h). The count
// itself is lottery-digits' own tally (digits/tally.h): digits/ is that
// program's run, this the companion's command.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "draws/draws_check.h"
#include "draws/draws_format.h"
#include "draws/period.h"
#include "draws/stats/chance.h"

namespace draws {

constexpr int32_t kDigits = 10;
constexpr int32_t kListed = 5;  // the most and least frequent, the longest absent
constexpr int32_t kListedPairs = 10;
constexpr int32_t kMostNumbers = kMostNumbersPerDraw;
constexpr int32_t kLargestSum = kMostNumbers * (2 * kLargestPool - kMostNumbers + 1) / 2;
// The pair a < b at [b (b - 1) / 2 + a]: every pair of 99 numbers in a table
// small enough to stay in the processor's nearest cache while a million draws
// are counted.
constexpr int32_t pairIndex(int32_t a, int32_t b) { return b * (b - 1) / 2 + a; }
constexpr int32_t kPairs = pairIndex(kLargestPool - 1, kLargestPool) + 1;

// A value of a draw's shape: the counted draws that have it, and how many
// counted draws stand above the first that has it (-1: none has it).
struct Tally {
  int64_t count;
  int64_t drawsSince;
};

// What one pass gathers of the draws of the period.
struct DrawsCounted {
  CheckSummary check;        // of the whole file
  Lottery lottery;
  PeriodSpan span;           // what the period took
  int64_t draws;             // counted
  int64_t digitCounts[kDigits];
  int64_t numberCounts[kLargestPool + 1];  // [x], x from 1
  // The counted draws above the first one (from the top) that holds x: 0 for
  // the first counted draw; -1 where none holds it.
  int64_t drawsSince[kLargestPool + 1];
  // The shapes of the counted draws, by value: j odd numbers, j low ones (1
  // to pool / 2), j pairs of consecutive numbers, the sum s.
  Tally odd[kMostNumbers + 1];
  Tally low[kMostNumbers + 1];
  Tally runs[kMostNumbers];
  Tally sums[kLargestSum + 1];
  // The pairs by pairIndex, their counts apart from their first draws, which
  // are written once.
  std::vector<int64_t> pairCounts;
  std::vector<int64_t> pairsSince;
  // The period of as many draws just before the counted one (below it in the
  // file), that --compare sets beside it: what it took and its numbers.
  PeriodSpan before;
  int64_t beforeCounts[kLargestPool + 1];
};

// Reads the whole file through the check, reporting each problem to the
// handler, and counts the draws of the period.
DrawsCounted countDraws(std::FILE* file, const Period& period, DrawsProblemHandler handler, void* context);

struct DigitRow {
  int64_t count;
  double share;  // of all the digits counted, 0 to 1
  Chance chance;
  bool hasZ;
  double z;
};

struct NumberRow {
  int64_t count;
  bool hasZ;
  double z;
  int64_t drawsSince;  // -1: not in the counted draws
  double absence;      // the chance of an absence as long: since its last draw, or all the draws
};

// A row of a draw's shape, as every format shows it.
struct ShapeRow {
  std::string value;  // "3", or a pair "2-17"
  int64_t count;
  Chance chance;
  bool hasZ;
  double z;
  int64_t drawsSince;  // -1: no counted draw has it
};

struct StatsReport {
  std::string path;
  DrawsCounted counted;
  int64_t totalDigits;
  DigitRow digits[kDigits];
  Chance numberChance;  // the same for every number
  NumberRow numbers[kLargestPool + 1];  // [x], x from 1
  Evenness evenness;
  // Numbers, the first kListed (or the pool, if smaller) of each ranking; ties
  // go to the smaller number.
  int32_t listed;
  int32_t mostFrequent[kListed];
  int32_t leastFrequent[kListed];
  int32_t longestAbsent[kListed];  // those in no counted draw first
  // How many numbers chance alone puts as far out as the first of the most
  // and of the least frequent, and how many it keeps away as long as the
  // first of the longest absent.
  double mostFarOut;
  double leastFarOut;
  double longestAwayNumbers;
  // The digits that stand in more of the pool's numbers than the average.
  std::vector<int32_t> commonDigits;
  std::vector<ShapeRow> pairs;  // a < b, by a then b
  std::vector<ShapeRow> odd;
  std::vector<ShapeRow> low;
  std::vector<ShapeRow> sums;
  std::vector<ShapeRow> runs;
  // The pairs, kListedPairs (or all, if fewer) of each ranking, as indices of
  // pairs; ties go to the earlier pair.
  int32_t listedPairs;
  int32_t mostFrequentPairs[kListedPairs];
  int32_t leastFrequentPairs[kListedPairs];
  // --compare: the period just before, and the test of the two side by side.
  bool compared;
  PeriodSpan before;
  Evenness comparison;
  std::string title;  // --title: the lottery's name; empty: none
};

StatsReport makeReport(const std::string& path, const DrawsCounted& counted);

// The odds of a p-value as a player reads them: so many times in 10, in
// 100, in 1000, or almost every time.
std::string oftenInWords(double p);

// The verdict on the two periods of --compare, one sentence.
std::string comparisonInWords(const Evenness& comparison);

}  // namespace draws
