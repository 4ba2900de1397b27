#include "draws/stats/shapes_chance.h"

namespace draws {

namespace {

// C(n, k) as a double: exact up to 2^53, and within a rounding of it beyond
// (C(99, 49) is about 5e28).
double choose(int32_t n, int32_t k) {
  if (k < 0 || k > n) return 0;
  if (k > n - k) k = n - k;
  double value = 1;
  for (int32_t i = 1; i <= k; ++i) value = value * (n - k + i) / i;
  return value;
}

// By j = 0..K: the chance of exactly j numbers of a part of `part` numbers
// of the pool.
std::vector<double> hypergeometric(const Lottery& lottery, int32_t part) {
  const int32_t k = lottery.numbersPerDraw;
  const int32_t pool = lottery.poolSize;
  const double sets = choose(pool, k);
  std::vector<double> chances(k + 1);
  for (int32_t j = 0; j <= k; ++j) chances[j] = choose(part, j) * choose(pool - part, k - j) / sets;
  return chances;
}

}  // namespace

double pairChance(const Lottery& lottery) {
  const double k = lottery.numbersPerDraw;
  const double pool = lottery.poolSize;
  return pool > 1 ? k * (k - 1) / (pool * (pool - 1)) : 0.0;
}

std::vector<double> oddChances(const Lottery& lottery) {
  return hypergeometric(lottery, (lottery.poolSize + 1) / 2);
}

std::vector<double> lowChances(const Lottery& lottery) { return hypergeometric(lottery, lottery.poolSize / 2); }

std::vector<double> runChances(const Lottery& lottery) {
  const int32_t k = lottery.numbersPerDraw;
  const int32_t pool = lottery.poolSize;
  const double sets = choose(pool, k);
  std::vector<double> chances(k);
  for (int32_t j = 0; j < k; ++j) chances[j] = choose(k - 1, j) * choose(pool - k + 1, k - j) / sets;
  return chances;
}

int32_t leastSum(const Lottery& lottery) { return lottery.numbersPerDraw * (lottery.numbersPerDraw + 1) / 2; }

int32_t largestSum(const Lottery& lottery) {
  return lottery.numbersPerDraw * (2 * lottery.poolSize - lottery.numbersPerDraw + 1) / 2;
}

std::vector<double> sumChances(const Lottery& lottery) {
  const int32_t k = lottery.numbersPerDraw;
  const int32_t largest = largestSum(lottery);
  // ways[j][s]: the sets of j numbers, of those taken in so far, that add up
  // to s. 128 bits hold C(99, 49), the most there can be.
  __extension__ typedef unsigned __int128 Ways;
  std::vector<std::vector<Ways>> ways(k + 1, std::vector<Ways>(largest + 1, 0));
  ways[0][0] = 1;
  for (int32_t x = 1; x <= lottery.poolSize; ++x) {
    for (int32_t j = x < k ? x : k; j >= 1; --j) {
      for (int32_t s = largest; s >= x; --s) ways[j][s] += ways[j - 1][s - x];
    }
  }
  Ways sets = 0;
  for (int32_t s = 0; s <= largest; ++s) sets += ways[k][s];
  std::vector<double> chances;
  for (int32_t s = leastSum(lottery); s <= largest; ++s) {
    chances.push_back(static_cast<double>(ways[k][s]) / static_cast<double>(sets));
  }
  return chances;
}

}  // namespace draws
