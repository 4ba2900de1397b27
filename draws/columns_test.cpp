/*
 * Checks how a user's list of columns becomes zero-based field indices, and how the text of one
 * field becomes integers. A list takes two steps: parseColumnList reads it without knowing the
 * header, then resolveColumns looks the references up in one, so a name the header lacks fails
 * only at the second step.
 */
#include "draws/columns.h"

#include <gtest/gtest.h>

namespace draws {
namespace {

TEST(Columns, ListsOfPositionsRangesAndNames) {
  struct Row {
    const char* text;
    std::vector<int32_t> indices;  // resolved against the header below
  };
  const std::vector<std::string> header = {"Draw", "Date", "Ball 1", "Ball 2", "Тираж", "Bonus"};
  // Positions count from 1 and indices from 0, so 2-4 gives 1, 2, 3. Names match whatever their
  // letter case, Cyrillic included.
  const Row rows[] = {
      {"2-4", {1, 2, 3}},
      {"3, 4 ,6", {2, 3, 5}},
      {"ball 1,BALL 2", {2, 3}},
      {"тИРАЖ", {4}},
      {"1-1,bonus", {0, 5}},
  };
  for (const Row& row : rows) {
    std::vector<ColumnRef> columns;
    std::string error;
    ASSERT_TRUE(parseColumnList(row.text, columns, error)) << row.text;
    std::vector<int32_t> indices;
    std::string missing;
    ASSERT_TRUE(resolveColumns(columns, header, indices, missing)) << row.text;
    EXPECT_EQ(indices, row.indices) << row.text;
  }
}

TEST(Columns, RefusesWhatNamesNoColumn) {
  std::vector<ColumnRef> columns;
  std::string error;
  // A range that runs backwards is refused, and the error is the range as typed.
  EXPECT_FALSE(parseColumnList("7-2", columns, error));
  EXPECT_EQ(error, "7-2");
  EXPECT_FALSE(parseColumnList("2,,3", columns, error));
  EXPECT_FALSE(parseColumnList("", columns, error));
  ColumnRef column;
  EXPECT_FALSE(parseColumn("  ", column));
  ASSERT_TRUE(parseColumnList("Winning numbers", columns, error));
  std::vector<int32_t> indices;
  std::string missing;
  EXPECT_FALSE(resolveColumns(columns, {"Draw", "Numbers"}, indices, missing));
  EXPECT_EQ(missing, "Winning numbers");
}

TEST(Columns, IntegersOfAField) {
  struct Row {
    const char* field;
    bool numbers;
    std::vector<uint64_t> values;
  };
  // An empty field passes with no values, a date or a sign refuses the whole field, and a number
  // too large for 64 bits becomes UINT64_MAX.
  const Row rows[] = {
      {"5, 12, 19", true, {5, 12, 19}},
      {"08 13 27 33 56 10", true, {8, 13, 27, 33, 56, 10}},
      {"1;2", true, {1, 2}},
      {" 42 ", true, {42}},
      {"", true, {}},
      {"2023-12-23", false, {}},
      {"23.12.2023", false, {}},
      {"Ball 1", false, {}},
      {"-5", false, {}},
      {"99999999999999999999999", true, {UINT64_MAX}},
  };
  std::vector<uint64_t> values;
  for (const Row& row : rows) {
    EXPECT_EQ(integersOf(row.field, values), row.numbers) << row.field;
    if (row.numbers) {
      EXPECT_EQ(values, row.values) << row.field;
    }
  }
}

}  // namespace
}  // namespace draws
