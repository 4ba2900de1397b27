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

#include "draws/draws_check.h"
#include "draws/period.h"
#include "draws/stats/chance.h"

namespace draws {

constexpr int32_t kLargestPool = 99;
constexpr int32_t kDigits = 10;
constexpr int32_t kListed = 5;  // the most and least frequent, the longest absent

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
};

// Reads the whole file through the check, reporting each problem to the
// handler, and counts the draws of the period.
DrawsCounted countDraws(std::FILE* file, const Period& period, ProblemHandler handler, void* context);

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
};

StatsReport makeReport(const std::string& path, const DrawsCounted& counted);

// The verdict on the numbers' evenness in a player's words, one sentence.
std::string evennessInWords(const Evenness& evenness);

}  // namespace draws
