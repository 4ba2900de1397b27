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
    char rival;  // another the lines fit as well
  };
  const Row rows[] = {
      {"Draw,Date,N1\n1,2023-01-01,5\n", ',', 0},
      {"\"Draw\";\"Numbers\"\n\"1\";\"5,12,19\"\n", ';', 0},
      {"Draw\tN1\tN2\n1\t5\t12\n", '\t', 0},
      {"1234 08 13 27 33 56 10\n1233 01 02 03 04 05 06\n", ' ', 0},
      {"1,\"5; 12\"\n2,\"6; 13\"\n", ',', 0},
      {"", ' ', 0},
      // A title above the header and a note below the draws lack the separator.
      {"Lotto results\nDraw,N1,N2\n2,5,12\n1,6,13\nEnd\n", ',', 0},
      // CR alone ends the lines too.
      {"Draw;N1\r2;5\r1;6\r", ';', 0},
      // A decimal comma in some rows: the semicolon stands on every one.
      {"Draw;Jackpot\n2;1000,50\n1;900\n", ';', 0},
      {"1,2;3\n4,5;6\n", ';', ','},
      {"1|2|3\n4|5|6\n", '|', 0},
  };
  for (const Row& row : rows) {
    const SeparatorGuess guess = detectSeparator(row.sample);
    EXPECT_EQ(guess.separator, row.separator) << row.sample;
    EXPECT_EQ(guess.rival, row.rival) << row.sample;
  }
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

Rows read(std::string bytes, SourceReading* got = nullptr, const SourceOptions& options = {}) {
  Rows rows;
  std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
  const SourceReading reading = readDelimitedSource(file, collect, &rows, options);
  std::fclose(file);
  EXPECT_FALSE(reading.readFailed);
  if (got != nullptr) *got = reading;
  return rows;
}

// A line ends at CR LF, LF or CR alone, in a quoted field too: the lines of
// the rows count each the same.
TEST(DelimitedSource, LinesEndInCrLfOrCrOrLf) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    const std::string e = end;
    const Rows rows = read("a,b" + e + e + "1,\"x" + e + "y\"" + e + "2,3" + e);
    EXPECT_EQ(rows.lines, (std::vector<int64_t>{1, 3, 5})) << rows.lines.size();
  }
  const Rows mixed = read("a\r\nb\rc\nd\r\r\ne");
  EXPECT_EQ(mixed.lines, (std::vector<int64_t>{1, 2, 3, 4, 6}));
}

// A row or a field past the longest row is refused where it starts, before
// the memory grows with it; a row just within is read.
TEST(DelimitedSource, ARowPastTheLongestIsRefused) {
  SourceReading reading{};
  std::string within = "1,2\n" + std::string(kLongestRow - 1, 'x') + "\n3,4\n";
  Rows rows = read(within, &reading);
  EXPECT_EQ(reading.longRowLine, 0);
  EXPECT_EQ(rows.lines, (std::vector<int64_t>{1, 2, 3}));
  rows = read("1,2\n" + std::string(kLongestRow + 1, 'x') + "\n3,4\n", &reading);
  EXPECT_EQ(reading.longRowLine, 2);
  EXPECT_EQ(rows.lines, (std::vector<int64_t>{1}));
  // Many empty fields make a long row too; and a field of NUL bytes with no line end.
  read("1,2\n" + std::string(kLongestRow + 1, ','), &reading);
  EXPECT_EQ(reading.longRowLine, 2);
  read(std::string(10 * kLongestRow, '\0'), &reading);
  EXPECT_EQ(reading.longRowLine, 1);
}

// Text in a named encoding reaches the rows as UTF-8; a byte that is not text
// in it is refused with its line.
TEST(DelimitedSource, AnEncodingNamed) {
  SourceOptions options;
  options.encoding = "CP1251";
  SourceReading reading{};
  Rows rows = read("\xD2\xE8\xF0\xE0\xE6;N1\r\n1;5\r\n", &reading, options);
  ASSERT_EQ(rows.fields.size(), 2u);
  EXPECT_EQ(rows.fields[0], (std::vector<std::string>{"Тираж", "N1"}));
  options.encoding = "UTF-8";
  read("a,b\n\n1,2\n3,\xFF\n", &reading, options);
  EXPECT_EQ(reading.badByteLine, 4);
  EXPECT_EQ(reading.badByte, 0xFF);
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

// A line of blanks or TABs between rows is no row, and the row after it is on
// its own line, whatever the separator.
TEST(DelimitedSource, ALineOfBlanksKeepsTheLinesAfterIt) {
  std::string commas;
  for (int row = 1; row <= 60; ++row) commas += std::to_string(row) + ",1\n";
  commas += "   \n\t\n61,2\n";
  const Rows byCommas = read(commas);
  ASSERT_EQ(byCommas.lines.size(), 61u);
  EXPECT_EQ(byCommas.lines.back(), 63);
  EXPECT_EQ(byCommas.fields.back(), (std::vector<std::string>{"61", "2"}));
  const Rows byBlanks = read("1 2\n\t\n3 4\n");
  EXPECT_EQ(byBlanks.lines, (std::vector<int64_t>{1, 3}));
}

// The source is read in large blocks: a quoted field with a line end of its
// own counts its lines wherever a block ends, in it or just after it.
TEST(DelimitedSource, AQuotedLineEndAcrossABlockEnd) {
  constexpr size_t kBlock = 1 << 20;
  const std::string quoted = "1,\"a\nb\"  ,2\r\n";
  for (size_t shift = 0; shift <= quoted.size(); ++shift) {
    const size_t rows = (kBlock - shift - 16) / 4;
    std::string bytes(kBlock - shift - 4 * rows - 2, 'h');
    bytes += ",\n";
    for (size_t row = 0; row < rows; ++row) bytes += "9,9\n";
    bytes += quoted + "3,4\n";
    const Rows got = read(bytes);
    ASSERT_EQ(got.lines.size(), rows + 3) << shift;
    EXPECT_EQ(got.lines[rows + 1], static_cast<int64_t>(rows + 2)) << shift;
    EXPECT_EQ(got.fields[rows + 1], (std::vector<std::string>{"1", "a\nb", "2"})) << shift;
    EXPECT_EQ(got.lines[rows + 2], static_cast<int64_t>(rows + 4)) << shift;
  }
}

// A row's fields are stored one after the other in buffers that grow as a
// long row needs: every field of a row that outgrows them keeps its bytes, and
// the row after it is whole too.
TEST(DelimitedSource, ALongRowKeepsEveryField) {
  std::vector<std::string> fields;
  for (int at = 0; at < 2000; ++at) fields.push_back(std::string(static_cast<size_t>(at % 23), 'a' + at % 26));
  fields[1500] = std::string(10000, 'x');
  std::string bytes;
  for (const std::string& field : fields) bytes += field + ",";
  bytes += "end\n1,2\n";
  fields.push_back("end");
  const Rows rows = read(bytes);
  ASSERT_EQ(rows.fields.size(), 2u);
  EXPECT_EQ(rows.fields[0], fields);
  EXPECT_EQ(rows.fields[1], (std::vector<std::string>{"1", "2"}));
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
