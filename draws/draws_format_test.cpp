#include "draws/draws_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace draws {
namespace {

std::string drawLine(uint64_t drawNumber, const std::vector<uint8_t>& numbers, int32_t date = 0) {
  char line[kLongestDrawLine];
  return {line, putDrawLine(line, drawNumber, numbers.data(), static_cast<int32_t>(numbers.size()), date)};
}

std::string headerLine(int32_t numbersPerDraw, int32_t poolSize) {
  char line[kLongestDrawLine];
  return {line, putHeaderLine(line, numbersPerDraw, poolSize)};
}

TEST(DrawsWriter, LinesInTheColumnsLotteryDigitsReads) {
  struct Row {
    uint64_t drawNumber;
    std::vector<uint8_t> numbers;
    const char* line;
  };
  const Row rows[] = {
      {1, {1, 2, 3}, "   1  010203\r\n"},
      {156, {5, 12, 19, 23, 38, 41}, " 156  051219233841\r\n"},
      {9999, {99}, "9999  99\r\n"},
      {12345, {7}, "2345  07\r\n"},
      {20000, {7}, "0000  07\r\n"},
  };
  for (const Row& row : rows) EXPECT_EQ(drawLine(row.drawNumber, row.numbers), row.line);
  EXPECT_EQ(headerLine(6, 45) + headerLine(20, 80), " 6 45\r\n20 80\r\n");
}

// The draw number is written from a table of two digits; printf's plain
// reading of it (right-aligned below the wrap, its last four digits with their
// zeros from there), side by side on the edges and on random numbers.
TEST(DrawsWriter, TheDrawNumberAgreesWithPrintf) {
  std::mt19937_64 random(20270103);
  std::vector<uint64_t> numbers = {0, 9, 10, 99, 100, 999, 1000, 1005, 9999, 10000, 10001, 19999, UINT64_MAX};
  for (int round = 0; round < 20000; ++round) numbers.push_back(random() % (round % 2 == 0 ? 20000 : UINT64_MAX));
  for (const uint64_t number : numbers) {
    char plain[32];
    if (number < kDrawNumberWrap) {
      std::snprintf(plain, sizeof plain, "%4llu", static_cast<unsigned long long>(number));
    } else {
      std::snprintf(plain, sizeof plain, "%04llu", static_cast<unsigned long long>(number % kDrawNumberWrap));
    }
    ASSERT_EQ(drawLine(number, {7}), std::string(plain) + "  07\r\n") << number;
  }
}

// The longest line there is fits the room the writer keeps for one.
TEST(DrawsWriter, TheDateAfterTheNumbersAndTheLongestLine) {
  EXPECT_EQ(drawLine(42, {3, 14, 15}, 20240105), "  42  031415  2024-01-05\r\n");
  const std::vector<uint8_t> every(kMostNumbersPerDraw, 99);
  const std::string longest = drawLine(123456, every, 99991231);
  EXPECT_EQ(longest.size(), kLongestDrawLine);
  EXPECT_EQ(longest.substr(0, 8), "3456  99");
  EXPECT_EQ(longest.substr(longest.size() - 14), "  9999-12-31\r\n");
}

// What check and stats both take for the date after a line's numbers, and
// where they see none; the numbers of every line here end at offset 10.
TEST(DrawsFormat, TheDateAfterTheNumbersIsReadAsItIsWritten) {
  struct Row {
    const char* line;
    int32_t date;
  };
  const Row rows[] = {
      {"   1  0102  2024-01-05", 20240105},
      {"   1  0102 2024-01-05", 20240105},        // one blank is enough
      {"   1  0102\t2024-01-05\tnote", 20240105},  // a blank after it ends it
      {"   1  0102  2024-01-05 ", 20240105},
      {"   1  01022024-01-05", 0},               // no blank before it
      {"   1  0102  2024-01-0", 0},              // the line ends inside it
      {"   1  0102  2024-01-05x", 0},            // something else right after it
      {"   1  0102  2024/01/05", 0},
      {"   1  0102  2024-1-05 ", 0},
      {"   1  0102  ", 0},
      {"   1  0102", 0},
  };
  for (const Row& row : rows) {
    const std::string line = row.line;
    const auto* bytes = reinterpret_cast<const uint8_t*>(line.data());
    const DateOnLine read = dateAfterNumbers(bytes, 10, static_cast<int64_t>(line.size()));
    EXPECT_EQ(read.value, row.date) << line;
    EXPECT_EQ(read.text != nullptr, row.date != 0) << line;
    if (read.text != nullptr) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.text), kDateLength), "2024-01-05") << line;
    }
  }
}

// Draw numbers run on past 9999 to 0000, so a step is judged across the wrap.
TEST(DrawsFormat, DrawNumbersStepAcrossTheWrap) {
  struct Row {
    int32_t from;
    int32_t to;
    int step;
  };
  const Row rows[] = {
      {1, 2, 1}, {2, 1, -1}, {7, 7, 0}, {9998, 2, 1}, {2, 9998, -1}, {0, 4999, 1}, {0, 5000, -1},
  };
  for (const Row& row : rows) EXPECT_EQ(drawNumberStep(row.from, row.to), row.step) << row.from << " to " << row.to;
}

}  // namespace
}  // namespace draws
