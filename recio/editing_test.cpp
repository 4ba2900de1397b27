/*
 * Checks the editing of numbers against literal texts. Two helpers turn the records returned by
 * the editing functions into strings, which the table-driven tests compare whole, so a wrong sign,
 * length or digit fails the row. Non-finite values are checked by their flag alone.
 */
#include "recio/editing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace recio {
namespace {

std::string integerText(int32_t value) {
  // The text carries no terminator, so its length must bound it; INT32_MIN fills all 11
  // characters.
  const IntegerText edited = editInteger(value);
  return std::string(edited.text, static_cast<size_t>(edited.length));
}

// Builds the text through fixedPointCharAt, so each row also checks that the computed length and
// the characters agree. A non-finite value has length 0 and would give an empty string.
std::string fixedText(float value, int32_t decimals) {
  const FixedPointText edited = editFixedPoint(value, decimals);
  std::string text;
  for (int32_t at = 0; at < edited.length; ++at) text += fixedPointCharAt(edited, at);
  return text;
}

TEST(EditingTest, IntegersHaveTheirSignAndNoLeadingZeros) {
  const struct {
    int32_t value;
    const char* expected;
  } cases[] = {
      {7, "7"},     {0, "0"},          {-5, "-5"},          {100, "100"},
      {14600, "14600"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
  };
  for (const auto& row : cases) EXPECT_EQ(integerText(row.value), row.expected) << row.value;
}

// Texts before right-alignment in the field.
TEST(EditingTest, FixedPointFollowsTheStoredSinglePrecisionValue) {
  // 12.25 is stored exactly, and its tie rounds away from zero to 12.3. With one decimal, -0.04
  // keeps no digit and loses its sign, while -0.06, whose first stored digit is 5 (0.0599999...),
  // rounds up to one unit of the last place and stays negative.
  const struct {
    float value;
    int32_t decimals;
    const char* expected;
  } cases[] = {
      {0.0f, 1, ".0"},
      {-0.0f, 1, ".0"},
      {0.5f, 1, ".5"},
      {0.04f, 1, ".0"},
      {0.06f, 1, ".1"},
      {-0.04f, 1, ".0"},
      {-0.06f, 1, "-.1"},
      {0.96f, 1, "1.0"},
      {9.96f, 1, "10.0"},
      {4.1666665f, 1, "4.2"},
      {8.333333f, 1, "8.3"},
      {12.25f, 1, "12.3"},
      {12.5f, 1, "12.5"},
      {16.666666f, 1, "16.7"},
      {20.833334f, 1, "20.8"},
      {99.96f, 1, "100.0"},
      {100.0f, 1, "100.0"},
      {1000.0f, 1, "1000.0"},
      {-12.25f, 1, "-12.3"},
      // Rounding works on the stored value, not on the decimal written in the source.
      {9.95f, 1, "9.9"},
      {0.35f, 1, ".3"},
      {0.15f, 1, ".2"},
      {0.25f, 1, ".3"},
      // No decimals: the point stays, and a value below one half shows as 0.
      {0.0f, 0, "0."},
      {0.04f, 0, "0."},
      {0.6f, 0, "1."},
      {12.5f, 0, "13."},
      // Only seven significant digits are kept; the places after them show 0.
      {12345678.0f, 1, "12345680.0"},
      {1.0f / 3.0f, 9, ".333333300"},
      {0.001234f, 4, ".0012"},
      {0.00005f, 4, ".0000"},  // stored just below 0.00005
      {0.00006f, 4, ".0001"},
      {0.00004f, 4, ".0000"},
      {0.000049f, 3, ".000"},
      {-0.0004f, 3, ".000"},
      {3.4028235e38f, 0, "340282300000000000000000000000000000000."},
      {1.4e-45f, 2, ".00"},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(fixedText(row.value, row.decimals), row.expected) << row.value << " with " << row.decimals;
  }
}

TEST(EditingTest, NonFiniteValuesHaveNoText) {
  for (const float value : {INFINITY, -INFINITY, NAN}) EXPECT_FALSE(editFixedPoint(value, 1).finite) << value;
  // Guards against an edit that calls every value non-finite, which the loop above would accept.
  EXPECT_TRUE(editFixedPoint(0.5f, 1).finite);
}

}  // namespace
}  // namespace recio
