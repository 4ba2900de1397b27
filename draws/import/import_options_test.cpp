/*
 * Checks the two option readers against tables of texts, each row giving the expected verdict and,
 * where the text is accepted, the expected value.
 */
#include "draws/import/import_options.h"

#include <gtest/gtest.h>

namespace draws {
namespace {

// Decimal always, at both edges of the range.
TEST(ImportOptions, CountsAreDecimal) {
  struct Row {
    const char* text;
    int32_t low;
    int32_t high;
    bool read;
    int32_t value;
  };
  // Read as octal, "045" would be 37, still within 6 to 99, so only the comparison of values would
  // catch it.
  const Row rows[] = {
      {"45", 6, 99, true, 45},  {"045", 6, 99, true, 45}, {"049", 6, 99, true, 49}, {"0099", 6, 99, true, 99},
      {"100", 6, 99, false, 0}, {"6", 6, 99, true, 6},    {"5", 6, 99, false, 0},   {" 20 ", 1, 20, true, 20},
      {"", 1, 20, false, 0},    {"0x10", 1, 20, false, 0}, {"-3", 1, 20, false, 0}, {"1e1", 1, 20, false, 0},
      {"+3", 1, 20, false, 0},  {"9999999999", 1, 20, false, 0}, {"0000000000045", 6, 99, true, 45},
      {"0", 1, 20, false, 0},
  };
  for (const Row& row : rows) {
    int32_t value = 0;
    EXPECT_EQ(readCount(row.text, row.low, row.high, value), row.read) << row.text;
    // The value is compared only for accepted texts; the 0 in refused rows is a filler.
    if (row.read) EXPECT_EQ(value, row.value) << row.text;
  }
}

TEST(ImportOptions, Separators) {
  struct Row {
    const char* text;
    char separator;  // 0: refused
  };
  // "\\t" is a backslash and a t, as typed in a shell; "\t" is the tab itself.
  const Row rows[] = {{",", ','}, {";", ';'}, {"|", '|'}, {"tab", '\t'}, {"\\t", '\t'}, {"\t", '\t'},
                      {"space", ' '}, {" ", ' '}, {"\"", 0}, {"a", 0}, {"7", 0}, {",,", 0}, {"", 0}, {"\n", 0}};
  for (const Row& row : rows) {
    char separator = 0;
    EXPECT_EQ(readSeparator(row.text, separator), row.separator != 0) << row.text;
    if (row.separator != 0) EXPECT_EQ(separator, row.separator) << row.text;
  }
}

}  // namespace
}  // namespace draws
