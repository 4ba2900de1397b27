#include "draws/ticket/ticket_chance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace draws {
namespace {

// Every K-number draw of the pool, one at a time (a set bit: a number drawn),
// and the draws that hold exactly j of the ticket 1 to T: the law from its
// definition, with no formula in it.
TEST(TicketChance, EveryDrawOfASmallPoolForEveryTicketSize) {
  for (const Lottery lottery : {Lottery{3, 10}, Lottery{5, 12}, Lottery{1, 4}, Lottery{4, 4}}) {
    const int32_t pool = lottery.poolSize;
    for (int32_t size = 1; size <= pool; ++size) {
      const uint32_t ticket = (1u << size) - 1;
      int64_t draws = 0;
      int64_t holding[21] = {};
      for (uint32_t draw = 0; draw < (1u << pool); ++draw) {
        if (__builtin_popcount(draw) != lottery.numbersPerDraw) continue;
        ++draws;
        ++holding[__builtin_popcount(draw & ticket)];
      }
      for (int32_t j = 0; j <= 20; ++j) {
        const double exact = double(holding[j]) / double(draws);
        EXPECT_NEAR(matchChance(lottery, size, j), exact, 1e-13 * std::max(1.0, exact))
            << lottery.numbersPerDraw << " of " << pool << ", T " << size << ", j " << j;
        EXPECT_EQ(matchIsCertain(lottery, size, j), holding[j] == 0 || holding[j] == draws)
            << lottery.numbersPerDraw << " of " << pool << ", T " << size << ", j " << j;
      }
    }
  }
}

// Every sequence of quiet and loud draws, each with its chance: the share in
// which the longest quiet stretch reaches the length.
double enumeratedStretchChance(int32_t draws, int32_t length, double quiet) {
  double total = 0;
  for (uint32_t sequence = 0; sequence < (1u << draws); ++sequence) {
    int32_t longest = 0;
    int32_t run = 0;
    double chance = 1;
    for (int32_t i = 0; i < draws; ++i) {
      const bool isQuiet = (sequence >> i & 1u) != 0;
      chance *= isQuiet ? quiet : 1 - quiet;
      run = isQuiet ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest >= length) total += chance;
  }
  return total;
}

TEST(TicketChance, StretchAgainstEveryShortHistory) {
  for (const double quiet : {0.0, 0.05, 0.3, 0.5, 0.87, 0.999, 1.0}) {
    for (int32_t draws = 0; draws <= 13; ++draws) {
      for (int32_t length = 0; length <= draws + 1; ++length) {
        EXPECT_NEAR(stretchChance(draws, length, quiet), enumeratedStretchChance(draws, length, quiet), 1e-12)
            << draws << " draws, stretch " << length << ", quiet " << quiet;
      }
    }
  }
}

// The run under way as the state, draw after draw: the chance of each run
// length, and the chance already taken by a stretch that reached the length.
double runStateChance(int64_t draws, int32_t length, double quiet) {
  std::vector<double> state(length, 0.0);
  state[0] = 1;
  double reached = 0;
  for (int64_t n = 0; n < draws; ++n) {
    std::vector<double> next(length, 0.0);
    for (int32_t run = 0; run < length; ++run) {
      next[0] += state[run] * (1 - quiet);
      if (run + 1 == length) {
        reached += state[run] * quiet;
      } else {
        next[run + 1] += state[run] * quiet;
      }
    }
    state = next;
  }
  return reached;
}

TEST(TicketChance, StretchOfALongHistoryAgainstTheRunUnderWay) {
  struct Row {
    int64_t draws;
    int32_t length;
    double quiet;
  };
  for (const Row row : {Row{2000, 15, 0.6}, Row{5000, 40, 0.9}, Row{300, 1, 0.01}, Row{10000, 3, 0.002}}) {
    const double plain = runStateChance(row.draws, row.length, row.quiet);
    EXPECT_NEAR(stretchChance(row.draws, row.length, row.quiet), plain, 1e-12 + 1e-9 * plain)
        << row.draws << " draws, stretch " << row.length;
  }
}

// A small chance keeps its digits: one draw in a million quiet, a stretch of
// three of them in 1000 draws happens about 998 times in 10^18.
TEST(TicketChance, ARareStretchKeepsItsDigits) {
  EXPECT_NEAR(stretchChance(1000, 3, 1e-6) / (998 * 1e-18), 1.0, 1e-5);
  EXPECT_DOUBLE_EQ(stretchChance(1000000, 1000000, 1.0), 1.0);
}

}  // namespace
}  // namespace draws
