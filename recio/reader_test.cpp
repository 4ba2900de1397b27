#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/layout_builder.h"
#include "layouts/layouts.h"
#include "recio/input_editing.h"
#include "recio/run_error.h"
#include "recio/statements.h"
#include "recio/unit.h"
#include "tests/support/expected_texts.h"
#include "tests/support/run_program.h"

namespace recio {
namespace {

using namespace testing_support;

// Connects unit 1 to the file for the test and frees it afterwards.
struct DrawsFile {
  ScratchDir dir;
  explicit DrawsFile(const std::string& bytes) {
    dir.write("Tyraji.txt", bytes);
    const std::string name = dir.file("Tyraji.txt");
    connectUnit(1, name.data(), static_cast<int32_t>(name.size()));
  }
  ~DrawsFile() { closeUnit(*findUnit(unitNumbered(1), Direction::input)); }
};

TEST(FormattedRead, HeaderFieldsIgnoreBlanksAndEndAtACommaOrTheLineEnd) {
  struct Row {
    std::string file;
    int32_t numbersPerDraw;
    int32_t poolSize;
  };
  const std::vector<Row> rows = {
      {" 6 45\r\n", 6, 45}, {"6 49\n", 6, 49},   {"6,49\n", 6, 49},   {" 3 36", 3, 36},
      {"3 36\r\n", 3, 36},  {"3,36\r\n", 3, 36}, {"3\r\n", 3, 0},     {"\r\n", 0, 0},
      {"-7+12\r\n", -7, 12}, {"1 2 3\r\n", 1, 23}, {"0612345\r\n", 6, 123}, {"\t6\t45\n", 6, 45},
  };
  for (const Row& row : rows) {
    DrawsFile file(row.file);
    int32_t numbersPerDraw = -1;
    int32_t poolSize = -1;
    beginRead(unitNumbered(1), layouts::HeaderInLayout, {&numbersPerDraw, &poolSize});
    endRead();
    EXPECT_EQ(numbersPerDraw, row.numbersPerDraw) << showBytes(row.file);
    EXPECT_EQ(poolSize, row.poolSize) << showBytes(row.file);
  }
}

TEST(FormattedRead, DrawLineGivesItsNumberAndOneDigitPerColumn) {
  struct Row {
    std::string line;
    int32_t drawNumber;
    std::vector<int32_t> digits;
  };
  const std::vector<Row> rows = {
      {"   1  010203", 1, {0, 1, 0, 2, 0, 3}},
      {"0001--010203", 1, {0, 1, 0, 2, 0, 3}},
      {"1   xx010203", 1, {0, 1, 0, 2, 0, 3}},
      {"1,xx010203", 1, {0, 1, 0, 2, 0, 3}},
      {"   1  01 02 03", 1, {0, 1, 0, 0, 2, 0}},
      {"   2  0102", 2, {0, 1, 0, 2, 0, 0}},
      {"   3", 3, {0, 0, 0, 0, 0, 0}},
      {"", 0, {0, 0, 0, 0, 0, 0}},
      {std::string("  -4  \t1+#,\0" "9", 13), -4, {0, 1, 0, 0, 0, 0}},
      {"   5  112436" + std::string(5000, 'x'), 5, {1, 1, 2, 4, 3, 6}},
  };
  for (const Row& row : rows) {
    // The line is followed by another: each statement starts on a line of its own.
    DrawsFile file(row.line + "\r\n   9  987654\r\n");
    int32_t drawNumber = -1;
    std::vector<int32_t> digits(row.digits.size(), -1);
    beginRead(unitNumbered(1), layouts::DrawInLayout, {&drawNumber});
    for (int32_t& digit : digits) readItem(&digit);
    endRead();
    EXPECT_EQ(drawNumber, row.drawNumber) << showBytes(row.line);
    EXPECT_EQ(digits, row.digits) << showBytes(row.line);

    int32_t nextNumber = -1;
    int32_t nextDigit = -1;
    beginRead(unitNumbered(1), layouts::DrawInLayout, {&nextNumber, &nextDigit});
    endRead();
    EXPECT_EQ(nextNumber, 9) << showBytes(row.line);
    EXPECT_EQ(nextDigit, 9) << showBytes(row.line);
  }
}

TEST(FormattedRead, MoreTargetsThanFieldsStartTheLayoutAgainOnTheNextLine) {
  // The third target starts the layout again on line 2; the end of the statement
  // skips the rest of that line.
  DrawsFile file(" 1 2\r\n 3 4\r\n 5 6\r\n");
  int32_t values[5] = {-1, -1, -1, -1, -1};
  beginRead(unitNumbered(1), layouts::HeaderInLayout, {&values[0], &values[1], &values[2]});
  endRead();
  beginRead(unitNumbered(1), layouts::HeaderInLayout, {&values[3], &values[4]});
  endRead();
  EXPECT_EQ(std::vector<int32_t>(values, values + 5), (std::vector<int32_t>{1, 2, 3, 5, 6}));
}

TEST(FormattedRead, LayoutWithoutAnIntegerFieldForTheTargetEndsTheRun) {
  using layouts::LayoutBuilder;
  using layouts::storedLayout;
  struct Row {
    RecordLayout layout;
    int error;
  };
  const Row rows[] = {
      {storedLayout<LayoutBuilder<>{}.literal(u8"x", 1).end()>(), kErrorLiteralInInput},
      {storedLayout<LayoutBuilder<>{}.fixedPointFields(1, 5, 1).end()>(), kErrorIntegerWithoutField},
      // The second target meets a field of the wrong kind.
      {storedLayout<LayoutBuilder<>{}.integerField(2).fixedPointFields(1, 5, 1).end()>(), kErrorIntegerWithoutField},
      // A layout without fields has no reversion point to start again from.
      {storedLayout<LayoutBuilder<>{}.skip(2).end()>(), kErrorIntegerWithoutField},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("Tyraji.txt", "12345\r\n");
    // The end of the run never returns: only a child can meet it.
    const RunResult child = runInChild(
        [&] {
          connectUnit(1, "Tyraji.txt", 10);
          int32_t first = 0;
          int32_t second = 0;
          beginRead(unitNumbered(1), row.layout, {&first, &second});
        },
        {}, &dir);
    EXPECT_EQ(child.exitCode, 1);
    EXPECT_EQ(child.err, runErrorReport(row.error, "READ", "Tyraji.txt", runErrorMessage(row.error)));
  }
}

// A file whose second line, rest, begins at offset start, so that the end of
// the first block falls where a test needs it.
std::string withLineAt(int32_t start, const std::string& rest) {
  std::string contents(start - 2, 'x');
  contents[0] = '0';
  return contents + "\r\n" + rest;
}

// Skips the file's first line, then reads targets items with layout.
std::vector<int32_t> readSecondLine(const RecordLayout& layout, int32_t targets) {
  constexpr RecordLayout firstColumn = layouts::storedLayout<layouts::LayoutBuilder<>{}.integerField(1).end()>();
  int32_t skipped = 0;
  beginRead(unitNumbered(1), firstColumn, {&skipped});
  endRead();
  std::vector<int32_t> values(targets, -1);
  beginRead(unitNumbered(1), layout);
  for (int32_t& value : values) readItem(&value);
  endRead();
  return values;
}

// The repetitions of a field that the block holds are converted ahead and handed
// out one per target: whatever the texts of the fields, wherever the block ends
// and however many targets the statement has, each target gets what the field
// rules give for its field, and the next statement starts on the next line.
TEST(FormattedRead, RepeatedFieldsServeTheirTargetsAsIfReadOneByOne) {
  constexpr RecordLayout layout = layouts::storedLayout<layouts::LayoutBuilder<>{}.integerFields(14, 3).end()>();
  const std::vector<std::string> lines = {
      "001002003004005006007008009010011012013014",
      "  1 2 3  4 5 6 7 8 9  10 11 12 13 14",
      "123 -4+56  7#FF999  01,2,,3 4 5 6",
      "001002003",
      "1234567890123456789012345678901234567890123",
  };
  for (const std::string& line : lines) {
    // What the rules give for each of the fields, in turn.
    std::vector<int32_t> expected;
    // The record with its line end, as the file holds it.
    const std::string record = line + "\r\n";
    const auto* bytes = reinterpret_cast<const uint8_t*>(record.data());
    int32_t at = 0;
    for (int32_t field = 0; field < 14; ++field) {
      int32_t value = 0;
      const FieldsConverted converted = convertFields(bytes + at, static_cast<int32_t>(record.size()) - at, 3, 1, &value);
      ASSERT_EQ(converted.error, 0) << line;
      at += converted.taken;
      expected.push_back(value);
    }
    // The line begins at every offset around the end of the first block, so that
    // the block ends in each of its fields in turn.
    for (int32_t start = 1024 - 45; start <= 1024; ++start) {
      for (const int32_t targets : {1, 5, 14}) {
        DrawsFile file(withLineAt(start, line + "\r\n 77\r\n"));
        const std::vector<int32_t> values = readSecondLine(layout, targets);
        EXPECT_EQ(values, std::vector<int32_t>(expected.begin(), expected.begin() + targets))
            << line << " from " << start;
        int32_t next = -1;
        beginRead(unitNumbered(1), layout, {&next});
        endRead();
        EXPECT_EQ(next, 77) << line << " from " << start;
      }
    }
  }
}

// The end of a statement carries out what lies between its last field and the
// next field or the end of the layout: a record break after skips is carried
// out, skips alone are not (the walk to them is not taken then).
TEST(FormattedRead, EndCarriesOutARecordBreakAfterSkipsAndNothingForSkipsAlone) {
  using layouts::LayoutBuilder;
  constexpr RecordLayout wide = layouts::storedLayout<LayoutBuilder<>{}.integerField(3).end()>();
  struct Row {
    RecordLayout layout;
    int32_t next;  // what a statement after it reads
  };
  const Row rows[] = {
      {layouts::storedLayout<LayoutBuilder<>{}.integerField(2).skip(1).recordBreak().integerField(2).end()>(), 56},
      {layouts::storedLayout<LayoutBuilder<>{}.integerField(2).skip(1).integerField(2).end()>(), 34},
      {layouts::storedLayout<LayoutBuilder<>{}.integerField(2).skip(2).end()>(), 34},
  };
  for (const Row& row : rows) {
    DrawsFile file("12 x\r\n34\r\n56\r\n");
    int32_t first = -1;
    beginRead(unitNumbered(1), row.layout, {&first});
    endRead();
    int32_t next = -1;
    beginRead(unitNumbered(1), wide, {&next});
    endRead();
    EXPECT_EQ(first, 12);
    EXPECT_EQ(next, row.next);
  }
}

// Fields after a field's last repetition are converted ahead too, over skips
// whose columns hold no line end: each target still gets what its field gives
// by the rules, a record break after the last target is still carried out by
// the end of the statement, and the next statement starts where it would.
TEST(FormattedRead, FollowingFieldsServeTheirTargetsAsIfReadOneByOne) {
  using layouts::LayoutBuilder;
  constexpr RecordLayout layout = layouts::storedLayout<LayoutBuilder<>{}
                                                            .integerField(3)
                                                            .skip(2)
                                                            .integerFields(4, 1)
                                                            .skip(1)
                                                            .integerField(2)
                                                            .recordBreak()
                                                            .integerField(2)
                                                            .end()>();
  constexpr RecordLayout wide = layouts::storedLayout<LayoutBuilder<>{}.integerField(3).end()>();
  struct Row {
    std::string line;
    std::vector<int32_t> values;  // what the rules give the eight targets
  };
  const std::vector<Row> rows = {
      {"12 xx1234y56", {12, 1, 2, 3, 4, 56, 78, 99}},
      {"12 xx1 34y56", {12, 1, 0, 3, 4, 56, 78, 99}},
      {"-1 xx12345 6", {-1, 1, 2, 3, 4, 6, 78, 99}},
      // The line ends within the skipped columns: the fields after them are empty.
      {"12 x", {12, 0, 0, 0, 0, 0, 78, 99}},
      {"12 xx12", {12, 1, 2, 0, 0, 0, 78, 99}},
  };
  for (const Row& row : rows) {
    for (int32_t start = 1024 - 16; start <= 1024; ++start) {
      for (int32_t targets = 1; targets <= 8; ++targets) {
        DrawsFile file(withLineAt(start, row.line + "\r\n78\r\n 99\r\n 77\r\n"));
        const std::vector<int32_t> values = readSecondLine(layout, targets);
        EXPECT_EQ(values, std::vector<int32_t>(row.values.begin(), row.values.begin() + targets))
            << row.line << " from " << start;
        // Up to the fifth value the statement ends in the first line; the sixth
        // leaves the record break to the end, which carries it out; the seventh
        // ends in the second line; the eighth starts the layout again on the third.
        const int32_t expectedNext = targets <= 5 ? 78 : targets <= 7 ? 99 : 77;
        int32_t next = -1;
        beginRead(unitNumbered(1), wide, {&next});
        endRead();
        EXPECT_EQ(next, expectedNext) << row.line << " from " << start << " with " << targets;
      }
    }
  }
}

}  // namespace
}  // namespace recio
