// The bad lines of a source, told as a person can act on them: of each
// problem the first few lines, then one line that sums up the rest and what
// they share ("and 287 more lines: numbers up to 59, above the pool of 49").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace draws {

// Lines of one problem named one by one; the rest are summed up.
constexpr size_t kLinesShownPerProblem = 3;

enum class LineProblem : uint8_t {
  outsidePool,
  tooFew,
  twice,
  notNumbers,
  badDrawNumber,
  badDate,
  noNumbers,
  drawAgain,
  dateOutOfOrder,
  futureDate,
};
constexpr int kProblemKinds = 10;

struct LineMessage {
  int64_t line;
  LineProblem kind;
  std::string text;
};

// The bad lines found, each with its message, and what they share.
struct BadLines {
  std::vector<LineMessage> messages;
  // What the lines of a kind share, for the line that sums them up.
  uint64_t lowestOutside = UINT64_MAX;
  uint64_t highestOutside = 0;
  size_t fewest = SIZE_MAX;

  void add(int64_t line, LineProblem kind, std::string text) { messages.push_back({line, kind, std::move(text)}); }
  bool empty() const { return messages.empty(); }
};

// The messages, in the order of the lines, as SOURCE:LINE: text; one line a
// kind for the rest.
std::string describeBadLines(const BadLines& problems, const std::string& sourceName, int32_t numbers,
                             int32_t pool);

}  // namespace draws
