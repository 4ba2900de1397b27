#include "draws/delimited_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace draws {
namespace {

TEST(DelimitedSource, FindsTheSeparator) {
  struct Row {
    const char* sample;
    char separator;
  };
  const Row rows[] = {
      {"Draw,Date,N1\n1,2023-01-01,5\n", ','},
      {"\"Draw\";\"Numbers\"\n\"1\";\"5,12,19\"\n", ';'},
      {"Draw\tN1\tN2\n1\t5\t12\n", '\t'},
      {"1234 08 13 27 33 56 10\n1233 01 02 03 04 05 06\n", ' '},
      {"1,\"5; 12\"\n2,\"6; 13\"\n", ','},
      {"", ' '},
  };
  for (const Row& row : rows) EXPECT_EQ(detectSeparator(row.sample), row.separator) << row.sample;
}

struct Rows {
  std::vector<int64_t> lines;
  std::vector<std::vector<std::string>> fields;
};

bool collect(void* context, const SourceRow& row) {
  auto& rows = *static_cast<Rows*>(context);
  rows.lines.push_back(row.line);
  rows.fields.emplace_back(row.fields.begin(), row.fields.end());
  return true;
}

Rows read(std::string bytes) {
  Rows rows;
  std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
  const SourceReading reading = readDelimitedSource(file, collect, &rows);
  std::fclose(file);
  EXPECT_FALSE(reading.readFailed);
  return rows;
}

// Rows come with the line they start on, blank lines skipped but counted, a
// quoted field keeping its separators and its line ends.
TEST(DelimitedSource, RowsWithTheirLines) {
  const Rows rows = read("\xEF\xBB\xBF\"Draw\";\"Numbers\"\r\n\r\n\"2\";\"5,12\r\n19\"\r\n\"1\";\"1;2;3\"\r\n");
  ASSERT_EQ(rows.lines, (std::vector<int64_t>{1, 3, 5}));
  EXPECT_EQ(rows.fields[0], (std::vector<std::string>{"Draw", "Numbers"}));
  EXPECT_EQ(rows.fields[1], (std::vector<std::string>{"2", "5,12\r\n19"}));
  EXPECT_EQ(rows.fields[2], (std::vector<std::string>{"1", "1;2;3"}));
}

TEST(DelimitedSource, BlanksSeparateAsOneRun) {
  const Rows rows = read("  12   08 13\n\n7 1  2");
  ASSERT_EQ(rows.lines, (std::vector<int64_t>{1, 3}));
  EXPECT_EQ(rows.fields[0], (std::vector<std::string>{"12", "08", "13"}));
  EXPECT_EQ(rows.fields[1], (std::vector<std::string>{"7", "1", "2"}));
}

TEST(DelimitedSource, FieldsTrimmedAndEmptyOnesKept) {
  const Rows rows = read("a , b,,c\n1, 2 ,,3\n");
  ASSERT_EQ(rows.fields.size(), 2u);
  EXPECT_EQ(rows.fields[1], (std::vector<std::string>{"1", "2", "", "3"}));
}

}  // namespace
}  // namespace draws
