#include "draws/import/dates.h"

#include <gtest/gtest.h>

namespace draws {
namespace {

TEST(Dates, TheFormsLotteriesWrite) {
  struct Row {
    const char* field;
    int32_t dayFirst;    // the date read day first, 0 for none
    int32_t monthFirst;  // and month first
  };
  const Row rows[] = {
      {"2026-12-19", 20261219, 20261219},
      {"2026/12/19 20:00", 20261219, 20261219},
      {"19.12.2026", 20261219, 20261219},
      {"19/12/2026", 20261219, 0},
      {"12/19/2026", 0, 20261219},
      {"03/04/2026", 20260403, 20260304},
      {"19-Dec-2026", 20261219, 20261219},
      {"Dec 19, 2026", 20261219, 20261219},
      {"Sat, 19 December 2026", 20261219, 20261219},
      {"19 декабря 2026", 20261219, 20261219},
      {"1 Марта 2024", 20240301, 20240301},
      {"9 мая 2024 г", 0, 0},
      {"2026-12-19T21:30:00", 20261219, 20261219},
      {"12/19/2026 10:59 PM", 0, 20261219},
      {"29.02.2024", 20240229, 20240229},
      // Of the years that end a century, only those that 400 divides have a 29 February.
      {"2000-02-29", 20000229, 20000229},
      {"29.02.2000", 20000229, 20000229},
  };
  for (const Row& row : rows) {
    DateReading date{};
    const bool read = readDate(row.field, date);
    EXPECT_EQ(read, row.dayFirst != 0 || row.monthFirst != 0) << row.field;
    if (!read) continue;
    EXPECT_EQ(dateValue(date, DateOrder::dayFirst), row.dayFirst) << row.field;
    EXPECT_EQ(dateValue(date, DateOrder::monthFirst), row.monthFirst) << row.field;
  }
}

TEST(Dates, WhatIsNoDate) {
  for (const char* field : {"", "12", "5, 12, 19", "08 13 27 33 56 10", "2026-13-01", "31.04.2026", "29.02.2023",
                            "Ball 1", "19 Foo 2026", "1-2-3", "2026-12-19-01", "2100-02-29", "1900-02-29",
                            "29.02.2100", "02/29/1900"}) {
    DateReading date{};
    EXPECT_FALSE(readDate(field, date)) << field;
  }
}

TEST(Dates, Formatted) {
  char text[11];
  formatDate(20260105, text);
  EXPECT_STREQ(text, "2026-01-05");
}

}  // namespace
}  // namespace draws
