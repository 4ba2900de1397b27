#include "draws/whole_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace draws {
namespace {

constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();

// Decimal always, with a sign only where one is asked for; at the edge of the
// range the last number is read exactly and the first beyond it as the edge.
TEST(WholeNumber, DecimalDigitsAloneAndTheEdgesOfTheRange) {
  struct Row {
    const char* text;
    bool signedNumber;
    bool read;
    int64_t value;
  };
  const Row rows[] = {
      {"10", true, true, 10},
      {"010", true, true, 10},
      {"0000000000000000000000010", true, true, 10},
      {" 7 ", true, true, 7},
      {"-3", true, true, -3},
      {"+3", true, true, 3},
      {"-3", false, false, 0},
      {"+3", false, false, 0},
      {"0", true, true, 0},
      {"9223372036854775807", true, true, kLargest},
      {"9223372036854775808", true, true, kLargest},
      {"99999999999999999999", false, true, kLargest},
      {"-99999999999999999999", true, true, -kLargest},
      {"0x10", true, false, 0},
      {"0o17", true, false, 0},
      {"0b11", true, false, 0},
      {"1e3", true, false, 0},
      {"1_0", true, false, 0},
      {"1.0", true, false, 0},
      {"", true, false, 0},
      {" ", true, false, 0},
      {"-", true, false, 0},
      {"--3", true, false, 0},
      {"3-", true, false, 0},
  };
  for (const Row& row : rows) {
    int64_t value = 0;
    EXPECT_EQ(readWholeNumber(row.text, row.signedNumber, value), row.read) << row.text;
    if (row.read) EXPECT_EQ(value, row.value) << row.text;
  }
}

}  // namespace
}  // namespace draws
