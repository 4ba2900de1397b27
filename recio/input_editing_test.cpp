// The input editing of integer fields, proved by tables: the bytes of a
// field, its width, and the value it gives or the error that stops it.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "recio/input_editing.h"
#include "recio/run_error.h"
#include "tests/support/run_program.h"

namespace recio {
namespace {

using testing_support::showBytes;

const uint8_t* bytesOf(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }
int32_t sizeOf(const std::string& text) { return static_cast<int32_t>(text.size()); }

struct Row {
  std::string bytes;
  int32_t width;
  int32_t value;
  int32_t error;  // 0: the field converts to value
  int32_t taken;  // the bytes the field takes, whether it converts or not
};

void expectRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    int32_t value = -99;
    const FieldsConverted converted = convertFields(bytesOf(row.bytes), sizeOf(row.bytes), row.width, 1, &value);
    const std::string where = showBytes(row.bytes) + " width " + std::to_string(row.width);
    EXPECT_EQ(converted.error, row.error) << where;
    EXPECT_EQ(converted.taken + converted.errorTaken, row.taken) << where;
    if (row.error == 0) {
      EXPECT_EQ(converted.count, 1) << where;
      EXPECT_EQ(value, row.value) << where;
    } else {
      EXPECT_EQ(converted.count, 0) << where;
      EXPECT_EQ(converted.end, FieldsEnd::error) << where;
    }
  }
}

// Every rule of one field: columns, blanks, leading zeros, signs, radix forms,
// the 32-bit edges, the comma, the line end, the NUL and what is no integer.
TEST(ConvertFields, OneFieldByEveryRule) {
  const std::string kMax = "2147483647";
  expectRows({
      // Digits and blanks, however many columns.
      {"7", 1, 7, 0, 1},
      {"  42", 4, 42, 0, 4},
      {"4  2", 4, 42, 0, 4},
      {"\t9", 2, 9, 0, 2},
      {"    ", 4, 0, 0, 4},
      {"0612345", 2, 6, 0, 2},
      {"0612345", 7, 612345, 0, 7},
      {"1 2 3", 5, 123, 0, 5},
      {"123456789012345678", 18, 0, kErrorIntegerTooLarge, 18},
      {"000000000000000000000000000001", 30, 1, 0, 30},
      {std::string(400, '0') + "5", 401, 5, 0, 401},
      // The columns beyond the width belong to the next field.
      {"12345", 3, 123, 0, 3},
      // The 32-bit edges, both sides.
      {kMax, 10, INT32_MAX, 0, 10},
      {"2147483648", 10, 0, kErrorIntegerTooLarge, 10},
      {"-2147483647", 11, -INT32_MAX, 0, 11},
      {"-2147483648", 11, 0, kErrorIntegerTooLarge, 11},
      {"99999999999999999999", 20, 0, kErrorIntegerTooLarge, 20},
      // Signs: one, before the digits.
      {"+12", 3, 12, 0, 3},
      {"-7", 2, -7, 0, 2},
      {" - 7", 4, -7, 0, 4},
      {"+", 1, 0, 0, 1},
      {"-", 1, 0, 0, 1},
      {"00-5", 4, -5, 0, 4},
      {"5-", 2, 0, kErrorNotAnInteger, 2},
      {"1-2", 3, 0, kErrorNotAnInteger, 3},
      {"+-1", 3, 0, kErrorNotAnInteger, 3},
      // Radix forms: base#digits, base 16 when none is given.
      {"16#1F", 5, 31, 0, 5},
      {"16#1f", 5, 31, 0, 5},
      {"#FF", 3, 255, 0, 3},
      {"0#10", 4, 16, 0, 4},
      {"2#1010", 6, 10, 0, 6},
      {"36#z", 4, 35, 0, 4},
      {"16#", 3, 0, 0, 3},
      {"-16#FF", 6, -255, 0, 6},
      {"16#FFFFFFFF", 11, -1, 0, 11},
      {"16#80000000", 11, INT_MIN, 0, 11},
      {"-16#80000000", 12, INT_MIN, 0, 12},
      {"16#100000000", 12, 0, kErrorIntegerTooLarge, 12},
      {"16#0001F", 8, 31, 0, 8},
      {"1#0", 3, 0, kErrorRadixOutOfRange, 3},
      {"1#1", 3, 0, kErrorRadixOutOfRange, 3},
      {"37#1", 4, 0, kErrorRadixOutOfRange, 4},
      {"16#1#", 5, 0, kErrorSecondRadixMark, 5},
      {"1#2#3", 5, 0, kErrorRadixOutOfRange, 5},
      {"2#102", 5, 0, kErrorNotAnInteger, 5},
      {"16#1G", 5, 0, kErrorNotAnInteger, 5},
      // Anything else is no integer.
      {"5.0", 3, 0, kErrorNotAnInteger, 3},
      {"1e3", 3, 0, kErrorNotAnInteger, 3},
      {"abc", 3, 0, kErrorNotAnInteger, 3},
      {"12a", 3, 0, kErrorNotAnInteger, 3},
      {"\x1a", 1, 0, kErrorNotAnInteger, 1},
      // A comma ends the field in its own column and is taken with it.
      {"1,2", 3, 1, 0, 2},
      {",", 3, 0, 0, 1},
      {"12,", 3, 12, 0, 3},
      // A line end ends the field before it and is not taken.
      {"12\r\n34", 4, 12, 0, 2},
      {"\n", 3, 0, 0, 0},
      {"\r", 1, 0, 0, 0},
      // A NUL ends the text like its end does.
      {std::string("5\0x", 3), 3, 5, 0, 3},
      {std::string("-\0", 2), 2, 0, 0, 2},
      {std::string("16#F\0#", 6), 6, 15, 0, 6},
  });
}

// Each byte that is no digit, at every position of an eight-column field of
// digits: what it does to the field's value, wherever it stands.
TEST(ConvertFields, EachOddByteAtEveryPositionOfAWord) {
  const std::string digits = "12345678";
  struct Odd {
    char byte;
    const char* name;
  };
  const Odd odd[] = {{'/', "slash"}, {':', "colon"}, {'\x80', "0x80"}, {'\xff', "0xFF"}, {' ', "blank"},
                     {'\t', "TAB"},  {'+', "plus"},  {'-', "minus"},   {',', "comma"},  {'\0', "NUL"},
                     {'\n', "LF"}};
  std::vector<Row> rows;
  for (const Odd& o : odd) {
    for (int32_t at = 0; at < 8; ++at) {
      std::string field = digits;
      field[at] = o.byte;
      // The digits before and after the odd byte, as numbers.
      const int32_t before = at == 0 ? 0 : std::stoi(digits.substr(0, at));
      const std::string afterDigits = digits.substr(at + 1);
      const int32_t after = afterDigits.empty() ? 0 : std::stoi(afterDigits);
      const std::string beforeAndAfter = digits.substr(0, at) + afterDigits;
      switch (o.byte) {
        case ' ':
        case '\t':
          rows.push_back({field, 8, std::stoi(beforeAndAfter), 0, 8});
          break;
        case '+':
        case '-':
          if (at == 0) {
            rows.push_back({field, 8, o.byte == '-' ? -after : after, 0, 8});
          } else {
            rows.push_back({field, 8, 0, kErrorNotAnInteger, 8});
          }
          break;
        case ',':
          rows.push_back({field, 8, before, 0, at + 1});
          break;
        case '\n':
          rows.push_back({field, 8, before, 0, at});
          break;
        case '\0':
          rows.push_back({field, 8, before, 0, 8});
          break;
        default:
          rows.push_back({field, 8, 0, kErrorNotAnInteger, 8});
          break;
      }
    }
  }
  expectRows(rows);
}

// Repetitions of a field converted one after the other stop where each
// field's own target would meet its stop: at a field that ends early (after
// it), at one that does not convert (before it), and at bytes that end before
// a field does.
TEST(ConvertFields, RepetitionsStopWhereTheirOwnTargetsWould) {
  struct Batch {
    std::string bytes;
    int32_t width;
    int32_t most;
    std::vector<int32_t> values;
    int32_t taken;  // by the fields converted
    int32_t error;
    FieldsEnd end;
  };
  const std::vector<Batch> rows = {
      {"0102030405", 1, 10, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5}, 10, 0, FieldsEnd::all},
      {"0102030405", 1, 4, {0, 1, 0, 2}, 4, 0, FieldsEnd::all},
      {"0102 30405", 1, 10, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5}, 10, 0, FieldsEnd::all},
      {"  1  2  3", 3, 3, {1, 2, 3}, 9, 0, FieldsEnd::all},
      {"010", 1, 5, {0, 1, 0}, 3, 0, FieldsEnd::bytesEnded},
      {"  1  2 ", 3, 3, {1, 2}, 6, 0, FieldsEnd::bytesEnded},
      {"  1  2 \n", 3, 3, {1, 2, 0}, 7, 0, FieldsEnd::endedEarly},
      {"01\r\n", 1, 5, {0, 1, 0}, 2, 0, FieldsEnd::endedEarly},
      {"1,2,3", 2, 3, {1, 2}, 4, 0, FieldsEnd::bytesEnded},
      {"12 1,345", 3, 3, {12, 1}, 5, 0, FieldsEnd::endedEarly},
      {"01x2", 1, 4, {0, 1}, 2, kErrorNotAnInteger, FieldsEnd::error},
      {"-1+2-x", 2, 3, {-1, 2}, 4, kErrorNotAnInteger, FieldsEnd::error},
      {"", 1, 3, {}, 0, 0, FieldsEnd::bytesEnded},
  };
  for (const Batch& row : rows) {
    std::vector<int32_t> values(static_cast<size_t>(row.most), -99);
    const FieldsConverted converted =
        convertFields(bytesOf(row.bytes), sizeOf(row.bytes), row.width, row.most, values.data());
    values.resize(static_cast<size_t>(converted.count));
    const std::string where = showBytes(row.bytes) + " width " + std::to_string(row.width);
    EXPECT_EQ(values, row.values) << where;
    EXPECT_EQ(converted.taken, row.taken) << where;
    EXPECT_EQ(converted.error, row.error) << where;
    EXPECT_EQ(converted.end, row.end) << where;
  }
}

// A field gathered character by character (across blocks, or typed) and then
// converted as a text gives what converting it where it lies gives, for every
// kind of field text and width.
TEST(ConvertFields, AGatheredTextConvertsAsTheFieldItCameFrom) {
  const std::vector<std::string> texts = {
      "", "7", "  42", "-7", "+12", "1 2 3", "0612345", "00-5", "5-", "-", "2147483647", "2147483648",
      "99999999999999999999", "16#1F", "#FF", "0#10", "2#102", "37#1", "1#1", "1#2#3", "12a", std::string("5\0x", 3),
      "1,2", "12\r\n34", "\n", "\t9", "0000000000000000000000000001", std::string(400, '0') + "5",
      std::string(400, '9'),
  };
  for (const std::string& text : texts) {
    for (int32_t width = 1; width <= 30; ++width) {
      int32_t inPlace = -99;
      const FieldsConverted whereItLies = convertFields(bytesOf(text), sizeOf(text), width, 1, &inPlace);
      if (whereItLies.end == FieldsEnd::bytesEnded) continue;
      // Gathered as the reader gathers a field that runs over a block's end:
      // one column at a time into the text it holds already.
      FieldText gathered{};
      for (int32_t column = 0; column < width && column < sizeOf(text); ++column) {
        const ColumnsGathered step = gatherFieldColumns(bytesOf(text) + column, 1, width - column, gathered);
        if (step.ended && column + step.taken < width) break;
      }
      const IntegerRead asText = parseInteger(gathered);
      const int32_t fromText = asText.value;
      const std::string where = showBytes(text) + " width " + std::to_string(width);
      EXPECT_EQ(asText.error, whereItLies.error) << where;
      if (whereItLies.error == 0) {
        EXPECT_EQ(fromText, inPlace) << where;
      }
    }
  }
}

TEST(KeepCharacter, StoresWhatConvertsAlikeWithinItsCapacity) {
  struct Stored {
    std::string characters;
    std::string stored;
  };
  const std::vector<Stored> rows = {
      {"0007", "07"},
      {"-0007", "-07"},
      {"0-5", "0-5"},
      {"16#0001F", "16#01F"},
      {"1000", "1000"},
      {std::string(400, '0') + "5", "05"},
      {std::string(400, '9'), std::string(kFieldTextSize, '9')},
  };
  for (const Stored& row : rows) {
    FieldText text{};
    for (const char character : row.characters) keepCharacter(text, static_cast<uint8_t>(character));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.bytes), static_cast<size_t>(text.length)),
              row.stored)
        << row.characters;
  }
}

}  // namespace
}  // namespace recio
