#include "draws/calendar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include <string>

namespace draws {
namespace {

// Each range at both edges: the last day taken and the first refused.
TEST(Calendar, TheDaysItHas) {
  struct Row {
    int32_t year;
    int32_t month;
    int32_t day;
    bool has;
  };
  const Row rows[] = {
      {1000, 1, 1, true},   {999, 12, 31, false},  {9999, 12, 31, true}, {10000, 1, 1, false},
      {2026, 0, 1, false},  {2026, 12, 1, true},   {2026, 13, 1, false}, {2026, 1, 0, false},
      {2026, 1, 31, true},  {2026, 1, 32, false},  {2026, 4, 30, true},  {2026, 4, 31, false},
      {2024, 2, 29, true},  {2026, 2, 29, false},  {1900, 2, 29, false}, {2000, 2, 29, true},
      {2026, 2, 28, true},  {2024, 2, 30, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(isCalendarDay(row.year, row.month, row.day), row.has) << row.year << "-" << row.month << "-" << row.day;
  }
}

TEST(Calendar, IsoDigitsAndBack) {
  struct Row {
    const char* text;
    int32_t value;
  };
  const Row rows[] = {
      {"2026-01-05", 20260105}, {"0000-00-00", 0},        {"9999-99-99", 99999999}, {"2026/01/05", 0},
      {"2026-1-05x", 0},        {"20260105xx", 0},        {"2026-01-5 ", 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(isoDigits(reinterpret_cast<const uint8_t*>(row.text)), row.value) << row.text;
  }
  char text[kDateLength + 1];
  formatDate(20260105, text);
  EXPECT_EQ(std::string(text), "2026-01-05");
  formatDate(10000101, text);
  EXPECT_EQ(std::string(text), "1000-01-01");
}

// formatDate writes its digits from a table of two; printf's plain reading of the
// same date, side by side on random days of every year it may meet.
TEST(Calendar, FormatDateAgreesWithPrintf) {
  std::mt19937 random(20270102);
  std::uniform_int_distribution<int32_t> year(1000, 9999), month(1, 12), day(1, 31);
  for (int round = 0; round < 100000; ++round) {
    const int32_t value = year(random) * 10000 + month(random) * 100 + day(random);
    char fast[kDateLength + 1];
    char plain[kDateLength + 8];
    formatDate(value, fast);
    std::snprintf(plain, sizeof plain, "%04d-%02d-%02d", value / 10000, value / 100 % 100, value % 100);
    ASSERT_STREQ(fast, plain) << value;
  }
}

}  // namespace
}  // namespace draws
