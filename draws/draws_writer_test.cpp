/*
 * Holds the text of single draw lines and of the header, byte for byte, against the fixed columns,
 * without writing a file.
 */
#include "draws/draws_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace draws {
namespace {

TEST(DrawsWriter, LinesInTheColumnsLotteryDigitsReads) {
  struct Row {
    uint64_t drawNumber;
    std::vector<uint8_t> numbers;
    const char* line;
  };
  // From 10000 on only the last four digits stay, zeros kept: 20000 % 10000 is 0, shown as "0000",
  // while 156 gets a leading blank.
  const Row rows[] = {
      {1, {1, 2, 3}, "   1  010203\r\n"},
      {156, {5, 12, 19, 23, 38, 41}, " 156  051219233841\r\n"},
      {9999, {99}, "9999  99\r\n"},
      {12345, {7}, "2345  07\r\n"},
      {20000, {7}, "0000  07\r\n"},
  };
  for (const Row& row : rows) {
    std::string text;
    appendDrawLine(text, row.drawNumber, row.numbers.data(), static_cast<int32_t>(row.numbers.size()));
    EXPECT_EQ(text, row.line);
  }
  std::string header;
  // Both calls append to one string, so this also shows that earlier text is kept.
  appendHeaderLine(header, 6, 45);
  appendHeaderLine(header, 20, 80);
  EXPECT_EQ(header, " 6 45\r\n20 80\r\n");
}

}  // namespace
}  // namespace draws
