#include "draws/stats/chance.h"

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
  const double p = double(lottery.numbersPerDraw) / lottery.poolSize;
  return {double(draws) * p, double(draws) * p * (1 - p)};
}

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

}  // namespace draws
