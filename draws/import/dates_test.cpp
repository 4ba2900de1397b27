#include "draws/import/dates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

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
      {"9 мая 2024 г", 20240509, 20240509},
      {"2026-12-19T21:30:00", 20261219, 20261219},
      {"12/19/2026 10:59 PM", 0, 20261219},
      {"29.02.2024", 20240229, 20240229},
      // Of the years that end a century, only those that 400 divides have a 29 February.
      {"2000-02-29", 20000229, 20000229},
      // The word for the year after it, and the months' names in Russian,
      // Ukrainian and English, full, in the genitive or cut short, in any case.
      {"28 сентября 2023 г.", 20230928, 20230928},
      {"28 вересня 2023 р.", 20230928, 20230928},
      {"28 сент. 2023 года", 20230928, 20230928},
      {"30 грудня 2023", 20231230, 20231230},
      {"30 ГРУДНЯ 2023 р", 20231230, 20231230},
      {"30 груд. 2023", 20231230, 20231230},
      {"1 січня 2024", 20240101, 20240101},
      {"1 СІЧНЯ 2024", 20240101, 20240101},
      {"3 КВІТНЯ 2024 Р.", 20240403, 20240403},
      {"Січень 5, 2024", 20240105, 20240105},
      {"15 лютого 2024", 20240215, 20240215},
      {"3 березня 2024", 20240303, 20240303},
      {"3 квітня 2024", 20240403, 20240403},
      {"3 травня 2024", 20240503, 20240503},
      {"3 червня 2024", 20240603, 20240603},
      {"3 липня 2024", 20240703, 20240703},
      {"3 серпня 2024", 20240803, 20240803},
      {"3 жовтня 2024", 20241003, 20241003},
      {"3 листопада 2024", 20241103, 20241103},
      {"30 ДЕКАБРЯ 2023", 20231230, 20231230},
      {"30 december 2023", 20231230, 20231230},
      {"Dec 30, 2023", 20231230, 20231230},
      // Years of two digits: 69 to 99 are 19xx, 00 to 68 are 20xx.
      {"12/15/23", 0, 20231215},
      {"15.12.23", 20231215, 20231215},
      {"01/01/68", 20680101, 20680101},
      {"01/01/69", 19690101, 19690101},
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
                            "29.02.2100", "02/29/1900", "05-12-19", "5 12 19", "9 мая 2024 шт"}) {
    DateReading date{};
    EXPECT_FALSE(readDate(field, date)) << field;
  }
}

// A date written 2026-12-19 is read at once; the general reading (which the
// same date with a blank after it takes) gives the same, on random dates of
// that shape, days of the calendar or not.
TEST(Dates, TheQuickReadingAgreesWithTheGeneralOne) {
  std::mt19937 random(20261219);
  for (int round = 0; round < 20000; ++round) {
    char field[11];
    std::snprintf(field, sizeof field, "%04u-%02u-%02u", static_cast<unsigned>(random() % 10000),
                  static_cast<unsigned>(random() % 14), static_cast<unsigned>(random() % 33));
    DateReading quick{};
    DateReading general{};
    const bool quickRead = readDate(field, quick);
    const bool generalRead = readDate(std::string(field) + " ", general);
    ASSERT_EQ(quickRead, generalRead) << field;
    if (!quickRead) continue;
    EXPECT_EQ(dateValue(quick, DateOrder::unknown), dateValue(general, DateOrder::unknown)) << field;
    EXPECT_EQ(quick.orderOpen, general.orderOpen) << field;
  }
}

TEST(Dates, Formatted) {
  char text[11];
  formatDate(20260105, text);
  EXPECT_STREQ(text, "2026-01-05");
}

}  // namespace
}  // namespace draws
