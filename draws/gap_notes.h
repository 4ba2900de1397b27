// The gaps in the draw numbers, as import's and check's summaries name them:
// notes, not problems (a lottery may skip a number, a player may have missed
// a draw). The first few are named, the rest summed up in one line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace draws {

struct GapNotes {
  static constexpr size_t kGapsNamed = 3;
  size_t gaps = 0;

  // Two draws next to each other in number order, lower first, with at least
  // one draw number missing between them.
  void add(std::vector<std::string>& notes, uint64_t lower, uint64_t higher);
  // The line on the gaps beyond those named, where there are any.
  void sumUp(std::vector<std::string>& notes) const;
};

}  // namespace draws
