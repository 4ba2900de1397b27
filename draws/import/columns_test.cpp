/*
 * Checks the column choices and the integer reading through their public functions. Choices are
 * mostly run through parseColumnList and then resolveColumns, because a name can parse well and
 * still be missing from the header. The tables give the expected result beside each text, and the
 * text is printed when a row fails.
 */
#include "draws/import/columns.h"

#include <gtest/gtest.h>

namespace draws {
namespace {

TEST(Columns, ListsOfPositionsRangesAndNames) {
  struct Row {
    const char* text;
    std::vector<int32_t> indices;  // resolved against the header below
  };
  const std::vector<std::string> header = {"Draw", "Date", "Ball 1", "Ball 2", "Тираж", "Bonus"};
  // Indices are 0-based, so "2-4" gives 1, 2, 3. "date-ball 2" is no header cell as a whole, so it
  // is split at the dash and runs from index 1 to 3; "06" then adds 5.
  const Row rows[] = {
      {"2-4", {1, 2, 3}},
      {"3, 4 ,6", {2, 3, 5}},
      {"ball 1,BALL 2", {2, 3}},
      {"тИРАЖ", {4}},
      {"1-1,bonus", {0, 5}},
      {"Ball 1-Ball 2", {2, 3}},
      {"date-ball 2, 06", {1, 2, 3, 5}},
  };
  for (const Row& row : rows) {
    std::vector<ColumnRef> columns;
    std::string error;
    ASSERT_EQ(parseColumnList(row.text, columns, error), ColumnFault::none) << row.text;
    std::vector<int32_t> indices;
    std::string missing;
    ASSERT_TRUE(resolveColumns(columns, header, indices, missing)) << row.text;
    EXPECT_EQ(indices, row.indices) << row.text;
  }
}

TEST(Columns, RefusesWhatNamesNoColumn) {
  std::vector<ColumnRef> columns;
  std::string error;
  EXPECT_EQ(parseColumnList("7-2", columns, error), ColumnFault::backwards);
  EXPECT_EQ(error, "7-2");
  EXPECT_EQ(parseColumnList("2,,3", columns, error), ColumnFault::empty);
  EXPECT_EQ(parseColumnList("", columns, error), ColumnFault::empty);
  ColumnRef column;
  EXPECT_EQ(parseColumn("  ", column), ColumnFault::empty);
  // Positions are decimal, from 1 to the farthest column a row can have.
  EXPECT_EQ(parseColumn("0", column), ColumnFault::zero);
  // A leading zero doesn't make the number octal: this is ten, not eight.
  EXPECT_EQ(parseColumn("010", column), ColumnFault::none);
  EXPECT_EQ(column.first, 10);
  EXPECT_EQ(parseColumn("65536", column), ColumnFault::none);
  EXPECT_EQ(parseColumn("65537", column), ColumnFault::tooFar);
  EXPECT_EQ(parseColumnList("1-999999", columns, error), ColumnFault::tooFar);
  // A list names at most 100 columns, however it is written.
  EXPECT_EQ(parseColumnList("1-100", columns, error), ColumnFault::none);
  EXPECT_EQ(parseColumnList("1-100,101", columns, error), ColumnFault::tooMany);
  std::string ranges;
  for (int at = 0; at < 5000; ++at) ranges += "1-60000,";
  // The first range alone names 60000 columns, so parsing ends there and the other 4999 are not
  // read.
  EXPECT_EQ(parseColumnList(ranges, columns, error), ColumnFault::tooMany);
  // Parsing accepts any name; only the header shows that it is missing. "Numbers" is no match, as
  // names are compared whole.
  ASSERT_EQ(parseColumnList("Winning numbers", columns, error), ColumnFault::none);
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
  const Row rows[] = {
      {"5, 12, 19", true, {5, 12, 19}},
      {"08 13 27 33 56 10", true, {8, 13, 27, 33, 56, 10}},
      {"1;2", true, {1, 2}},
      {" 42 ", true, {42}},
      {"", true, {}},
      {"08|13|27", true, {8, 13, 27}},
      {"1-2 / 3", true, {1, 2, 3}},
      {"23.12.2023", false, {}},
      {"Ball 1", false, {}},
      {"1 2 x", false, {}},
      {"99999999999999999999999", true, {UINT64_MAX}},
  };
  // Shared by the rows on purpose of the check: integersOf has to clear what the row before left,
  // or the next comparison fails.
  std::vector<uint64_t> values;
  for (const Row& row : rows) {
    EXPECT_EQ(integersOf(row.field, values), row.numbers) << row.field;
    // Where the field is refused, only the return value is compared.
    if (row.numbers) {
      EXPECT_EQ(values, row.values) << row.field;
    }
  }
}

}  // namespace
}  // namespace draws
