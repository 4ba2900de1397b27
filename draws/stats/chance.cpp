#include "draws/stats/chance.h"

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/policies/policy.hpp>

#include <cmath>

namespace draws {

namespace {

// Times the digit stands in the two-digit form of x (1 to 99).
int32_t digitTimes(int32_t x, int32_t digit) { return (x / 10 == digit ? 1 : 0) + (x % 10 == digit ? 1 : 0); }

// Boost.Math reports a bad argument by throwing unless told otherwise; the
// arguments here are checked before, and a stray one is better a NaN than an
// exception out of a report.
using QuietPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>>;

}  // namespace

Chance digitChance(const Lottery& lottery, int64_t draws, int32_t digit) {
  const int32_t pool = lottery.poolSize;
  double sum = 0;
  double squares = 0;
  for (int32_t x = 1; x <= pool; ++x) {
    const double c = digitTimes(x, digit);
    sum += c;
    squares += c * c;
  }
  const double mean = sum / pool;
  const double spread = squares / pool - mean * mean;
  const double picks = double(draws) * lottery.numbersPerDraw;
  // A pool of one number cannot vary (nor any pool a draw takes whole).
  const double shrink = pool > 1 ? double(pool - lottery.numbersPerDraw) / (pool - 1) : 0.0;
  // A spread left by rounding alone (every number holding the digit equally) is none.
  const double variance = spread > 1e-12 ? picks * spread * shrink : 0.0;
  return {picks * mean, variance};
}

Chance numberChance(const Lottery& lottery, int64_t draws) {
  return binomialChance(draws, double(lottery.numbersPerDraw) / lottery.poolSize);
}

Chance binomialChance(int64_t draws, double p) { return {double(draws) * p, double(draws) * p * (1 - p)}; }

bool zScore(const Chance& chance, double count, double& z) {
  if (chance.variance <= 0) return false;
  z = (count - chance.expected) / std::sqrt(chance.variance);
  return true;
}

Evenness numbersEvenness(const Lottery& lottery, int64_t draws, const int64_t* counts) {
  const int32_t pool = lottery.poolSize;
  const int32_t k = lottery.numbersPerDraw;
  if (pool < 2 || k >= pool || draws < 1) return {false, 0, 0, 0};
  const double expected = numberChance(lottery, draws).expected;
  double sum = 0;
  for (int32_t x = 1; x <= pool; ++x) {
    const double off = double(counts[x]) - expected;
    sum += off * off / expected;
  }
  const double chiSquare = sum * (pool - 1) / (pool - k);
  const boost::math::chi_squared_distribution<double, QuietPolicy> distribution(pool - 1);
  return {true, chiSquare, pool - 1, boost::math::cdf(boost::math::complement(distribution, chiSquare))};
}

double numbersAsFarOut(const Lottery& lottery, int64_t draws, int64_t count) {
  const int64_t pool = lottery.poolSize;
  const int64_t k = lottery.numbersPerDraw;
  // In whole numbers, times the pool: c is as far out as count where
  // |c pool - N K| >= |count pool - N K|.
  const int64_t centre = draws * k;
  const int64_t distance = count * pool >= centre ? count * pool - centre : centre - count * pool;
  // Every count is as far out as the expectation itself (and the only count
  // there is, where a draw takes the whole pool).
  if (distance == 0 || k >= pool) return double(pool);
  const int64_t below = centre - distance;  // c pool <= below
  const int64_t above = centre + distance;  // c pool >= above
  const boost::math::binomial_distribution<double, QuietPolicy> binomial(double(draws), double(k) / double(pool));
  double tail = 0;
  if (below >= 0) tail += boost::math::cdf(binomial, double(below / pool));
  const int64_t from = (above + pool - 1) / pool;
  if (from <= draws) tail += boost::math::cdf(boost::math::complement(binomial, double(from - 1)));
  return double(pool) * tail;
}

double absenceChance(const Lottery& lottery, int64_t draws) {
  return std::pow(double(lottery.poolSize - lottery.numbersPerDraw) / lottery.poolSize, double(draws));
}

Evenness periodsDiffer(const Lottery& lottery, const int64_t* counts, int64_t draws, const int64_t* otherCounts,
                       int64_t otherDraws) {
  const int32_t pool = lottery.poolSize;
  const int32_t k = lottery.numbersPerDraw;
  if (pool < 2 || k >= pool || draws < 1 || otherDraws < 1) return {false, 0, 0, 0};
  // Each period's share of all the numbers drawn: N K of (N + N') K.
  const double share = double(draws) / double(draws + otherDraws);
  double sum = 0;
  int32_t drawn = 0;
  for (int32_t x = 1; x <= pool; ++x) {
    const double both = double(counts[x] + otherCounts[x]);
    if (both == 0) continue;
    ++drawn;
    const double expected = both * share;
    const double otherExpected = both - expected;
    const double off = double(counts[x]) - expected;
    sum += off * off / expected + off * off / otherExpected;
  }
  if (drawn < 2) return {false, 0, 0, 0};
  const double chiSquare = sum * (pool - 1) / (pool - k);
  const boost::math::chi_squared_distribution<double, QuietPolicy> distribution(drawn - 1);
  return {true, chiSquare, drawn - 1, boost::math::cdf(boost::math::complement(distribution, chiSquare))};
}

}  // namespace draws
