// What pure chance gives a lottery's counts, exactly: each draw takes K
// different numbers evenly from 1 to the pool, and the draws are independent.
// The counts of the draws are then set against it, a digit and a number at a
// time (the distance in standard deviations) and all the numbers at once (the
// chi-square of their counts and how often chance comes out as uneven).
#pragma once

#include <cstdint>

#include "draws/lottery.h"

namespace draws {

// The average and the variance of a count over some draws.
struct Chance {
  double expected;
  double variance;  // 0: the count cannot vary, and has no z
};

// How often the digit (0 to 9) stands in D draws, each number written with two
// digits as the draws file writes it (07, 45). With c(x) the times the digit
// stands in x, and mu and s2 the mean and variance of c over 1..pool, a draw
// holds the digit K mu times on average, with variance K s2 (pool - K) /
// (pool - 1): K numbers taken without replacement.
Chance digitChance(const Lottery& lottery, int64_t draws, int32_t digit);

// How many of D draws hold a given number: binomial, with p = K / pool.
Chance numberChance(const Lottery& lottery, int64_t draws);

// A count of the draws that each fall in with the chance p: binomial.
Chance binomialChance(int64_t draws, double p);

// The distance of a count from what chance gives, in standard deviations;
// false where the variance is 0.
bool zScore(const Chance& chance, double count, double& z);

// All the numbers' counts at once: the chi-square of the counts, times
// (pool - 1) / (pool - K) for the draws without replacement, with pool - 1
// degrees of freedom, and the chance that pure chance gives one as large or
// larger (the p-value). Not there for a pool of one number, nor where every
// draw takes the whole pool.
struct Evenness {
  bool known;
  double chiSquare;
  int32_t degreesOfFreedom;
  double pValue;
};
Evenness numbersEvenness(const Lottery& lottery, int64_t draws, const int64_t* counts);

// The biggest of many: how many of the pool's numbers chance alone puts at
// least as far from the expected count as `count` is, the pool times the
// two-sided tail of a number's exact binomial count,
// P(|X - N K / pool| >= |count - N K / pool|).
double numbersAsFarOut(const Lottery& lottery, int64_t draws, int64_t count);

// The chance that a given number stays away from that many draws running:
// ((pool - K) / pool) to that power.
double absenceChance(const Lottery& lottery, int64_t draws);

// Two periods' counts of the numbers side by side (counts[x], x from 1): the
// chi-square test of their homogeneity, with the same correction for the
// draws without replacement as the evenness, (pool - 1) / (pool - K). A
// number in neither period tells nothing and leaves the test with one degree
// of freedom fewer. Not there where the periods cannot differ (a draw takes
// the whole pool, or no number is drawn).
Evenness periodsDiffer(const Lottery& lottery, const int64_t* counts, int64_t draws, const int64_t* otherCounts,
                       int64_t otherDraws);

}  // namespace draws
