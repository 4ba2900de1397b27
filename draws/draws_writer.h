// Writing a draws file as lottery-digits reads it: the header (the numbers per
// draw right-aligned in columns 1-2, the pool size in columns 3-5), then a line
// per draw: its number right-aligned in columns 1-4 (the last four digits of a
// longer one), two blanks, each number as two digits, and where known two
// blanks and the date as YYYY-MM-DD; every line ends in CR LF. The file is
// published as every file of the tool is (publish.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draws/publish.h"

namespace draws {

void appendHeaderLine(std::string& text, int32_t numbersPerDraw, int32_t poolSize);
void appendDrawLine(std::string& text, uint64_t drawNumber, const uint8_t* numbers, int32_t numbersPerDraw);

// The draws to write, in the order given.
struct DrawsToWrite {
  int32_t numbersPerDraw;
  int32_t poolSize;
  const std::vector<uint64_t>* drawNumbers;  // [draw]
  const std::vector<uint8_t>* numbers;       // [draw * numbersPerDraw + k]
  const std::vector<uint32_t>* order;        // the draws, first line first
  const std::vector<int32_t>* dates = nullptr;  // [draw] YYYYMMDD, after the numbers; nullptr: none
};

// Without replace, a file already at path is left as it is (outcome exists).
WriteResult writeDrawsFile(const std::string& path, const DrawsToWrite& draws, bool replace);

}  // namespace draws
