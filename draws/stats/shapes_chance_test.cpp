#include "draws/stats/shapes_chance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace draws {
namespace {

// Every K-number set of the pool, one at a time, in order: the plain reading
// of "every set as likely as any other" that the exact figures are held to.
template <typename Visit>
void everySet(int32_t k, int32_t pool, Visit visit) {
  std::vector<int32_t> set(k);
  for (int32_t i = 0; i < k; ++i) set[i] = i + 1;
  while (true) {
    visit(set);
    int32_t i = k - 1;
    while (i >= 0 && set[i] == pool - k + i + 1) --i;
    if (i < 0) return;
    ++set[i];
    for (int32_t j = i + 1; j < k; ++j) set[j] = set[j - 1] + 1;
  }
}

// The share of the sets by each value of a shape, counted set by set.
struct Shares {
  std::vector<double> odd, low, runs, sums;  // sums from the least
  double pair = 0;                           // the sets that hold both 1 and 2
  double digits[10] = {};                    // the mean times a digit stands in a set
  double digitSquares[10] = {};
};

Shares countSets(int32_t k, int32_t pool) {
  Shares shares;
  shares.odd.assign(k + 1, 0);
  shares.low.assign(k + 1, 0);
  shares.runs.assign(k, 0);
  const int32_t least = k * (k + 1) / 2;
  const int32_t largest = k * (2 * pool - k + 1) / 2;
  shares.sums.assign(largest - least + 1, 0);
  double sets = 0;
  everySet(k, pool, [&](const std::vector<int32_t>& set) {
    ++sets;
    int32_t odd = 0, low = 0, runs = 0, sum = 0;
    bool one = false, two = false;
    int32_t digits[10] = {};
    for (size_t i = 0; i < set.size(); ++i) {
      odd += set[i] % 2;
      low += set[i] <= pool / 2 ? 1 : 0;
      runs += i > 0 && set[i] == set[i - 1] + 1 ? 1 : 0;
      sum += set[i];
      one = one || set[i] == 1;
      two = two || set[i] == 2;
      ++digits[set[i] / 10];
      ++digits[set[i] % 10];
    }
    ++shares.odd[odd];
    ++shares.low[low];
    ++shares.runs[runs];
    ++shares.sums[sum - least];
    if (one && two) ++shares.pair;
    for (int32_t d = 0; d < 10; ++d) {
      shares.digits[d] += digits[d];
      shares.digitSquares[d] += digits[d] * digits[d];
    }
  });
  for (auto* list : {&shares.odd, &shares.low, &shares.runs, &shares.sums}) {
    for (double& share : *list) share /= sets;
  }
  shares.pair /= sets;
  for (int32_t d = 0; d < 10; ++d) {
    shares.digits[d] /= sets;
    shares.digitSquares[d] /= sets;
  }
  return shares;
}

void expectShares(const std::vector<double>& exact, const std::vector<double>& counted, const std::string& shown) {
  ASSERT_EQ(exact.size(), counted.size()) << shown;
  for (size_t i = 0; i < exact.size(); ++i) EXPECT_NEAR(exact[i], counted[i], 1e-12) << shown << ", value " << i;
}

// Pools with an odd and an even size, with a digit 1 in two columns (10 to
// 12), a draw of one number and a draw of the whole pool.
TEST(ShapesChance, EveryFigureAgainstEverySetOfSmallPools) {
  const Lottery lotteries[] = {{3, 10}, {5, 12}, {1, 5}, {4, 9}, {2, 2}, {6, 13}};
  for (const Lottery& lottery : lotteries) {
    const int32_t k = lottery.numbersPerDraw;
    const int32_t pool = lottery.poolSize;
    const std::string shown = std::to_string(k) + " of " + std::to_string(pool);
    const Shares shares = countSets(k, pool);
    expectShares(oddChances(lottery), shares.odd, shown + ", odd");
    expectShares(lowChances(lottery), shares.low, shown + ", low");
    expectShares(runChances(lottery), shares.runs, shown + ", runs");
    expectShares(sumChances(lottery), shares.sums, shown + ", sums");
    EXPECT_EQ(largestSum(lottery) - leastSum(lottery) + 1, static_cast<int32_t>(shares.sums.size())) << shown;
    EXPECT_NEAR(pairChance(lottery), shares.pair, 1e-12) << shown;
    // The digits and the numbers of one draw, and of 7 independent draws.
    for (int32_t d = 0; d < 10; ++d) {
      const Chance chance = digitChance(lottery, 7, d);
      EXPECT_NEAR(chance.expected, 7 * shares.digits[d], 1e-9) << shown << ", digit " << d;
      const double variance = shares.digitSquares[d] - shares.digits[d] * shares.digits[d];
      EXPECT_NEAR(chance.variance, variance < 1e-12 ? 0 : 7 * variance, 1e-9) << shown << ", digit " << d;
    }
    const Chance number = numberChance(lottery, 7);
    EXPECT_NEAR(number.expected, 7.0 * k / pool, 1e-12) << shown;
  }
}

// The largest game there is: the sums are counted in whole numbers far past
// 64 bits, and still add up to every set.
TEST(ShapesChance, TheLargestGameAddsUp) {
  const Lottery lottery{20, 99};
  double total = 0;
  for (const double share : sumChances(lottery)) total += share;
  EXPECT_NEAR(total, 1, 1e-12);
  EXPECT_EQ(leastSum(lottery), 210);
  EXPECT_EQ(largestSum(lottery), 1790);
  // One set of the C(99, 20) has each of the least and the largest sums.
  EXPECT_NEAR(sumChances(lottery).front() * 428786696323047746376.0, 1, 1e-12);  // C(99, 20)
  EXPECT_NEAR(sumChances(lottery).back() * 428786696323047746376.0, 1, 1e-12);
  total = 0;
  for (const double share : runChances(lottery)) total += share;
  EXPECT_NEAR(total, 1, 1e-12);
}

// C(n, c) p^c (1-p)^(n-c), term by term.
double binomialPoint(int64_t n, int64_t c, double p) {
  double value = 1;
  for (int64_t i = 1; i <= c; ++i) value = value * double(n - c + i) / double(i);
  return value * std::pow(p, double(c)) * std::pow(1 - p, double(n - c));
}

TEST(Chance, TheBiggestOfManyAgainstTheBinomialTermByTerm) {
  struct Row {
    Lottery lottery;
    int64_t draws;
  };
  const Row rows[] = {{{6, 45}, 30}, {{3, 10}, 7}, {{5, 12}, 40}, {{1, 99}, 12}, {{2, 5}, 4}};
  for (const Row& row : rows) {
    const int64_t pool = row.lottery.poolSize;
    const int64_t k = row.lottery.numbersPerDraw;
    const double p = double(k) / double(pool);
    for (int64_t count = 0; count <= row.draws; ++count) {
      double tail = 0;
      for (int64_t c = 0; c <= row.draws; ++c) {
        if (std::llabs(c * pool - row.draws * k) >= std::llabs(count * pool - row.draws * k)) {
          tail += binomialPoint(row.draws, c, p);
        }
      }
      EXPECT_NEAR(numbersAsFarOut(row.lottery, row.draws, count), pool * tail, 1e-9 * pool)
          << k << " of " << pool << ", " << row.draws << " draws, count " << count;
    }
  }
  // A lone z of 2.5 among 45 numbers: 6 of 45, 1000 draws, 133.3 expected;
  // 160 is 2.5 standard deviations out, and chance puts about half a number there.
  const double farOut = numbersAsFarOut({6, 45}, 1000, 160);
  EXPECT_GT(farOut, 0.4);
  EXPECT_LT(farOut, 0.7);
  // Every draw takes every number: each is where chance puts it.
  EXPECT_DOUBLE_EQ(numbersAsFarOut({3, 3}, 5, 5), 3);
}

TEST(Chance, AnAbsenceAgainstItsChance) {
  // 6 of 45: a number stays out of a draw with the chance 39/45.
  EXPECT_DOUBLE_EQ(absenceChance({6, 45}, 0), 1);
  EXPECT_NEAR(absenceChance({6, 45}, 1), 39.0 / 45, 1e-15);
  EXPECT_NEAR(absenceChance({6, 45}, 30), std::pow(39.0 / 45, 30), 1e-15);  // 0.0137
  EXPECT_DOUBLE_EQ(absenceChance({3, 3}, 2), 0);
}

TEST(Chance, TwoPeriodsSideBySide) {
  // 2 of 5, 4 draws each: counts 3 1 2 1 1 and 1 3 2 1 1. With equal periods
  // each number expects half its total in each: (2^2 + 2^2) / 4 = 2, times 4/3
  // for the draws without replacement: 8/3 on 4 degrees of freedom.
  const int64_t first[] = {0, 3, 1, 2, 1, 1};
  const int64_t second[] = {0, 1, 3, 2, 1, 1};
  Evenness differ = periodsDiffer({2, 5}, first, 4, second, 4);
  ASSERT_TRUE(differ.known);
  EXPECT_NEAR(differ.chiSquare, 8.0 / 3, 1e-12);
  EXPECT_EQ(differ.degreesOfFreedom, 4);
  EXPECT_NEAR(differ.pValue, std::exp(-4.0 / 3) * (7.0 / 3), 1e-12);
  // Periods of unequal length: 2 draws against 4, number 5 in neither. Each
  // number expects a third of its total in the first: number 1 (2 of 3)
  // expects 1 and 2, off by 1 each way: 1/1 + 1/2; number 2 (0 of 3) the same;
  // numbers 3 and 4 (1 of 3 each) add nothing. 3, times 4/3, on 3 degrees of
  // freedom: number 5 tells nothing.
  const int64_t shortly[] = {0, 2, 0, 1, 1, 0};
  const int64_t longer[] = {0, 1, 3, 2, 2, 0};
  differ = periodsDiffer({2, 5}, shortly, 2, longer, 4);
  ASSERT_TRUE(differ.known);
  EXPECT_NEAR(differ.chiSquare, 4, 1e-12);
  EXPECT_EQ(differ.degreesOfFreedom, 3);
  // Nothing to set side by side.
  EXPECT_FALSE(periodsDiffer({3, 3}, first, 4, second, 4).known);
  EXPECT_FALSE(periodsDiffer({2, 5}, first, 4, second, 0).known);
}

}  // namespace
}  // namespace draws
