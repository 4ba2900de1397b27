// What chance gives the shape of one draw of K numbers of the pool, exactly:
// every K-number set of the pool is as likely as any other. The shapes are
// what players ask about: which two numbers come together, how many are odd,
// how many low, what they add up to, how many stand next to each other.
#pragma once

#include <cstdint>
#include <vector>

#include "draws/stats/chance.h"

namespace draws {

// The chance that a draw holds both of two given numbers: K(K-1) / (pool (pool-1)).
double pairChance(const Lottery& lottery);

// By j = 0..K: the chance that a draw holds exactly j odd numbers, of the
// ceil(pool / 2) odd numbers of the pool (hypergeometric).
std::vector<double> oddChances(const Lottery& lottery);

// By j = 0..K: exactly j numbers from 1 to floor(pool / 2).
std::vector<double> lowChances(const Lottery& lottery);

// By j = 0..K-1: exactly j pairs of consecutive numbers (n and n + 1 both
// drawn): C(K-1, j) C(pool-K+1, K-j) / C(pool, K), K - j runs set apart in
// the pool.
std::vector<double> runChances(const Lottery& lottery);

// The least and the largest sum of K different numbers of the pool.
int32_t leastSum(const Lottery& lottery);
int32_t largestSum(const Lottery& lottery);

// By s from leastSum to largestSum: the share of the K-number sets of the pool
// that add up to s, their number counted exactly.
std::vector<double> sumChances(const Lottery& lottery);

}  // namespace draws
