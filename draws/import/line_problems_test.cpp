#include "draws/import/line_problems.h"

#include <gtest/gtest.h>

#include <string>

namespace draws {
namespace {

// The first few lines of each problem, in the order of the lines, then a line
// for the rest of each with what they share.
TEST(LineProblems, AFloodSummedUp) {
  BadLines problems;
  for (int64_t line = 300; line >= 2; --line) {
    problems.lowestOutside = std::min<uint64_t>(problems.lowestOutside, 50);
    problems.highestOutside = std::max<uint64_t>(problems.highestOutside, 50 + line % 10);
    problems.add(line, LineProblem::outsidePool, "number " + std::to_string(50 + line % 10) + " is outside 1 to 49");
  }
  problems.add(7, LineProblem::twice, "number 5 appears twice");
  // Two problems of a kind on one line: both named, and the line counted once.
  problems.add(3, LineProblem::outsidePool, "number 60 is outside 1 to 49");
  problems.highestOutside = 60;
  EXPECT_EQ(describeBadLines(problems, "s.csv", 5, 49),
            "s.csv:2: number 52 is outside 1 to 49\n"
            "s.csv:3: number 53 is outside 1 to 49\n"
            "s.csv:3: number 60 is outside 1 to 49\n"
            "s.csv:4: number 54 is outside 1 to 49\n"
            "s.csv:7: number 5 appears twice\n"
            "s.csv: and 296 more lines: numbers up to 60, above the pool of 49\n");
}

TEST(LineProblems, WhatTheRestShare) {
  struct Row {
    LineProblem kind;
    std::string summed;
  };
  const Row rows[] = {
      {LineProblem::tooFew, "too few numbers, as few as 4, where 6 are needed"},
      {LineProblem::twice, "a number twice in a draw"},
      {LineProblem::notNumbers, "text where numbers belong"},
      {LineProblem::badDrawNumber, "draw numbers that are no numbers"},
      {LineProblem::badDate, "dates that cannot be read"},
      {LineProblem::noNumbers, "rows without numbers among the draws"},
      {LineProblem::drawAgain, "draw numbers that came before"},
  };
  for (const Row& row : rows) {
    BadLines problems;
    problems.fewest = 4;
    // Three lines are named; the fourth is "1 more line", the fifth makes it "2 more lines".
    for (int64_t line = 1; line <= 4; ++line) problems.add(line, row.kind, "x");
    std::string text = describeBadLines(problems, "s", 6, 45);
    EXPECT_EQ(text, "s:1: x\ns:2: x\ns:3: x\ns: and 1 more line: " + row.summed + "\n");
    problems.add(5, row.kind, "x");
    text = describeBadLines(problems, "s", 6, 45);
    EXPECT_EQ(text.substr(text.rfind("s: and")), "s: and 2 more lines: " + row.summed + "\n");
  }
  BadLines low;
  for (int64_t line = 1; line <= 4; ++line) low.add(line, LineProblem::outsidePool, "x");
  low.lowestOutside = 0;
  low.highestOutside = 70;
  const std::string text = describeBadLines(low, "s", 6, 45);
  EXPECT_EQ(text.substr(text.rfind("s: and")), "s: and 1 more line: numbers from 0 to 70, outside 1 to 45\n");
}

}  // namespace
}  // namespace draws
