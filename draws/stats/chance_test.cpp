#include "draws/stats/chance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace draws {
namespace {

// Hand-computed from the definitions, each row with its arithmetic.
TEST(Chance, DigitsAgainstHandComputedValues) {
  struct Row {
    Lottery lottery;
    int64_t draws;
    int32_t digit;
    double expected;
    double variance;  // 0: no z
  };
  const Row rows[] = {
      // 2 of 5: the numbers 01 to 05. Digit 0 stands once in each, so every
      // draw holds it exactly twice: no spread at all.
      {{2, 5}, 10, 0, 20.0, 0.0},
      // Digit 1 only in 01: mu = 1/5, s2 = 1/5 - 1/25 = 4/25; over 10 draws
      // 10 * 2 * 1/5 = 4, variance 10 * 2 * 4/25 * (5 - 2)/(5 - 1) = 2.4.
      {{2, 5}, 10, 1, 4.0, 2.4},
      {{2, 5}, 10, 5, 4.0, 2.4},
      // No number of 1 to 5 holds a 6.
      {{2, 5}, 10, 6, 0.0, 0.0},
      // 6 of 45, 156 draws. Digit 0 in 01-09 and 10, 20, 30, 40: mu = 13/45,
      // s2 = 13/45 - 169/2025; 936 * 13/45 = 270.4, variance 936 * s2 * 39/44.
      {{6, 45}, 156, 0, 270.4, 936.0 * (13.0 / 45 - 169.0 / 2025) * 39 / 44},
      // Digit 1 in 01, 10-19 (twice in 11), 21, 31, 41: sum 15, squares 17;
      // 936 / 3 = 312, variance 936 * (17/45 - 1/9) * 39/44.
      {{6, 45}, 156, 1, 312.0, 936.0 * (17.0 / 45 - 1.0 / 9) * 39 / 44},
      // Digit 9 in 09, 19, 29, 39: 936 * 4/45 = 83.2.
      {{6, 45}, 156, 9, 83.2, 936.0 * (4.0 / 45 - 16.0 / 2025) * 39 / 44},
      // A draw that takes the whole pool cannot vary; nor a pool of one.
      {{3, 3}, 7, 0, 21.0, 0.0},
      {{3, 3}, 7, 1, 7.0, 0.0},
      {{1, 1}, 4, 1, 4.0, 0.0},
  };
  for (const Row& row : rows) {
    const Chance chance = digitChance(row.lottery, row.draws, row.digit);
    const std::string shown = std::to_string(row.lottery.numbersPerDraw) + " of " +
                              std::to_string(row.lottery.poolSize) + ", digit " + std::to_string(row.digit);
    EXPECT_NEAR(chance.expected, row.expected, 1e-9) << shown;
    EXPECT_NEAR(chance.variance, row.variance, 1e-9) << shown;
    double z = 0;
    EXPECT_EQ(zScore(chance, row.expected + 1, z), row.variance > 0) << shown;
  }
}

TEST(Chance, NumbersAndTheirZ) {
  // 2 of 5 over 10 draws: p = 0.4, expected 4, variance 10 * 0.4 * 0.6 = 2.4.
  Chance chance = numberChance({2, 5}, 10);
  EXPECT_DOUBLE_EQ(chance.expected, 4.0);
  EXPECT_DOUBLE_EQ(chance.variance, 2.4);
  double z = 0;
  ASSERT_TRUE(zScore(chance, 6, z));
  EXPECT_NEAR(z, 2 / std::sqrt(2.4), 1e-12);  // 1.29
  ASSERT_TRUE(zScore(chance, 1, z));
  EXPECT_NEAR(z, -3 / std::sqrt(2.4), 1e-12);
  // 6 of 45 over 156 draws: 20.8, variance 156 * 6/45 * 39/45 = 18.0267.
  chance = numberChance({6, 45}, 156);
  EXPECT_NEAR(chance.expected, 20.8, 1e-12);
  EXPECT_NEAR(chance.variance, 156.0 * 6 / 45 * 39 / 45, 1e-12);
  ASSERT_TRUE(zScore(chance, 37, z));
  EXPECT_NEAR(z, 16.2 / std::sqrt(156.0 * 6 / 45 * 39 / 45), 1e-12);  // 3.82
  // Every draw holds every number.
  EXPECT_FALSE(zScore(numberChance({3, 3}, 5), 5, z));
}

TEST(Chance, TheEvennessOfTheNumbers) {
  // 2 of 5, 10 draws, each number expected 4 times. Counts 6, 2, 4, 4, 4 give
  // (4 + 4) / 4 = 2, times 4/3 for the draws without replacement: 8/3, with 4
  // degrees of freedom; the chance of as much or more is e^(-4/3) (1 + 4/3).
  const int64_t uneven[] = {0, 6, 2, 4, 4, 4};
  Evenness evenness = numbersEvenness({2, 5}, 10, uneven);
  ASSERT_TRUE(evenness.known);
  EXPECT_NEAR(evenness.chiSquare, 8.0 / 3, 1e-12);
  EXPECT_EQ(evenness.degreesOfFreedom, 4);
  EXPECT_NEAR(evenness.pValue, std::exp(-4.0 / 3) * (7.0 / 3), 1e-12);  // 0.615
  // Perfectly even: nothing to explain, p = 1.
  const int64_t even[] = {0, 4, 4, 4, 4, 4};
  evenness = numbersEvenness({2, 5}, 10, even);
  EXPECT_NEAR(evenness.chiSquare, 0, 1e-12);
  EXPECT_NEAR(evenness.pValue, 1, 1e-12);
  // Two numbers that take every draw between them: chi-square 40 on 4
  // degrees of freedom, far beyond chance.
  const int64_t stuck[] = {0, 10, 10, 0, 0, 0};
  evenness = numbersEvenness({2, 5}, 10, stuck);
  EXPECT_NEAR(evenness.chiSquare, 40, 1e-9);
  EXPECT_NEAR(evenness.pValue, std::exp(-20.0) * 21, 1e-15);
  // No verdict where every draw takes the whole pool, or the pool is one number.
  const int64_t whole[] = {0, 5, 5, 5};
  EXPECT_FALSE(numbersEvenness({3, 3}, 5, whole).known);
  EXPECT_FALSE(numbersEvenness({1, 1}, 5, whole).known);
}

}  // namespace
}  // namespace draws
