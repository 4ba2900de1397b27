// The answers of stats in a player's words, the same in every format: the
// verdicts, the odds, and the sentences that say how to read a figure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draws/stats/chance.h"

namespace draws {

// The verdict on the numbers' evenness, one sentence.
std::string evennessInWords(const Evenness& evenness);

// The verdict on the two periods of --compare, one sentence.
std::string comparisonInWords(const Evenness& comparison);

// The odds of a p-value as a player reads them: so many times in 10, in
// 100, in 1000, or almost every time.
std::string oftenInWords(double p);

// A chance as a player reads it: "87 %", "1 in 74", "less than 1 in a million".
std::string chanceInWords(double p);

// Which digits chance favours in this pool, one sentence: "0-4", "0, 2".
std::string commonDigitsInWords(const std::vector<int32_t>& digits);

// What z is, one sentence.
std::string zInWords();

// How many of the pool's numbers chance alone puts as far out as the first
// of a ranking, and keeps away as long as the longest absent.
std::string farOutInWords(double numbers, int32_t pool);
std::string awayInWords(double numbers, int32_t pool);

}  // namespace draws
