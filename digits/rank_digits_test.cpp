/*
 * Runs rankDigits on a table of small arrays and compares both arrays afterwards, whole, with what
 * is expected. Each array may be longer than n, so a write past position n shows up as a mismatch
 * just as a wrong order does.
 */
#include "digits/rank_digits.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Marks entries that rankDigits must not write.
constexpr int32_t kUntouched = -77;

struct RankCase {
  const char* what;
  std::vector<int32_t> counts;
  int32_t n;
  std::vector<int32_t> countsAfter;
  // As long as counts, not n: positions from 1, then kUntouched for each entry past n.
  std::vector<int32_t> orderAfter;
};

TEST(RankDigits, SortsStablyAndTouchesNothingBeyondN) {
  // In the first row the two 3s enter at positions 2 and 5, so 2 stands before 5 in orderAfter; an
  // unstable sort could swap them.
  const RankCase cases[] = {
      {"the example with ties", {5, 3, 5, 0, 3, 7, 1, 2, 5, 9}, 10,
       {0, 1, 2, 3, 3, 5, 5, 5, 7, 9}, {4, 7, 8, 2, 5, 1, 3, 9, 6, 10}},
      {"the tally of two draws", {3, 3, 2, 2, 1, 0, 1, 0, 0, 0}, 10,
       {0, 0, 0, 0, 1, 1, 2, 2, 3, 3}, {6, 8, 9, 10, 5, 7, 3, 4, 1, 2}},
      {"ties across the top five", {2, 1, 1, 1, 1, 1, 1, 2, 2, 2}, 10,
       {1, 1, 1, 1, 1, 1, 2, 2, 2, 2}, {2, 3, 4, 5, 6, 7, 1, 8, 9, 10}},
      {"n of 0", {4, 3, 2}, 0, {4, 3, 2}, {kUntouched, kUntouched, kUntouched}},
      {"n below 0", {4, 3, 2}, -3, {4, 3, 2}, {kUntouched, kUntouched, kUntouched}},
      {"n of 1", {42, 1, 0}, 1, {42, 1, 0}, {1, kUntouched, kUntouched}},
      {"n shorter than the array", {3, 2, 1, 0, -5}, 3, {1, 2, 3, 0, -5},
       {3, 2, 1, kUntouched, kUntouched}},
      {"ascending", {1, 2, 3, 4}, 4, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"descending", {9, 7, 5, 3, 1}, 5, {1, 3, 5, 7, 9}, {5, 4, 3, 2, 1}},
      {"all equal", {6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 10, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"negative values compare signed", {0, -1, 5, INT32_MIN, INT32_MAX, -1}, 6,
       {INT32_MIN, -1, -1, 0, 5, INT32_MAX}, {4, 2, 6, 1, 3, 5}},
  };
  for (const RankCase& c : cases) {
    // A copy, since rankDigits sorts in place and the case is const.
    std::vector<int32_t> counts = c.counts;
    std::vector<int32_t> order(counts.size(), kUntouched);
    digits::rankDigits(counts.data(), order.data(), c.n);
    EXPECT_EQ(counts, c.countsAfter) << c.what;
    EXPECT_EQ(order, c.orderAfter) << c.what;
  }
}

}  // namespace
