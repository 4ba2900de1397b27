// What chance gives a ticket. Each draw takes K different numbers evenly from
// the pool, so the numbers of a ticket of T that one draw holds follow the
// hypergeometric law, the same in every draw; the draws are independent, so a
// stretch of quiet draws in a row has an exact chance too.
#pragma once

#include <cstdint>

#include "draws/lottery.h"

namespace draws {

// The matches a draw can hold: from max(0, K + T - pool) to min(T, K).
struct MatchRange {
  int32_t fewest;
  int32_t most;
};
MatchRange matchRange(const Lottery& lottery, int32_t ticketSize);

// The chance that one draw holds exactly `matches` of a ticket of
// `ticketSize` numbers: C(T, j) C(pool - T, K - j) / C(pool, K); 0 outside the
// range.
double matchChance(const Lottery& lottery, int32_t ticketSize, int32_t matches);

// Whether that chance is exactly 0 or 1, told by the range alone: a rounded
// chance of 0.9999999 must keep its z.
bool matchIsCertain(const Lottery& lottery, int32_t ticketSize, int32_t matches);

// The chance that `draws` independent draws, each quiet with chance `quiet`,
// hold at least `length` quiet draws in a row somewhere: the chance of some
// stretch that long anywhere, not of one given stretch, which would make every
// long history look strange.
double stretchChance(int64_t draws, int64_t length, double quiet);

}  // namespace draws
