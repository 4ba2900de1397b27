#include "draws/import/column_facts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace draws {
namespace {

// The facts of the rows, learnt one after the other, for at least `width` columns.
std::vector<ColumnFacts> factsOf(const std::vector<std::vector<std::string>>& rows, size_t width) {
  std::vector<ColumnFacts> facts(width);
  std::vector<uint64_t> values;
  for (const auto& row : rows) {
    const std::vector<std::string_view> fields(row.begin(), row.end());
    learnRow(facts, fields, values);
  }
  return facts;
}

bool holds(const std::vector<std::string>& row) {
  std::vector<uint64_t> values;
  const std::vector<std::string_view> fields(row.begin(), row.end());
  return rowHoldsNumbers(fields, values);
}

bool looksLikeDraw(const std::vector<std::string>& row) {
  std::vector<uint64_t> values;
  const std::vector<std::string_view> fields(row.begin(), row.end());
  return rowLooksLikeDraw(fields, values);
}

TEST(ColumnFacts, WhatEachColumnHolds) {
  const std::vector<ColumnFacts> facts = factsOf(
      {
          {"2911", "23-Dec-2023", "08 12 15 28 36 02", "", "5", "Rollover"},
          {"2910", "20-Dec-2023", "01 12 15 28 36 12", "3", "3", "Rollover"},
          {"2909", "16-Dec-2023", "02 10 15 28 36 12", "2", "5", "1000"},
      },
      7);
  ASSERT_EQ(facts.size(), 7u);
  // The draw numbers: single, falling, in every row.
  EXPECT_TRUE(facts[0].single());
  EXPECT_TRUE(facts[0].falling);
  EXPECT_FALSE(facts[0].rising);
  EXPECT_EQ(facts[0].filled, 3u);
  // Dates are dates, not three numbers to a field.
  EXPECT_TRUE(facts[1].dates());
  EXPECT_FALSE(facts[1].numbers());
  // Several numbers to a field.
  EXPECT_TRUE(facts[2].several());
  EXPECT_EQ(facts[2].most, 6u);
  // A column with an empty field: single numbers where filled.
  EXPECT_TRUE(facts[3].single());
  EXPECT_EQ(facts[3].filled, 2u);
  // A ball set: single, neither rising nor falling.
  EXPECT_TRUE(facts[4].single());
  EXPECT_FALSE(facts[4].rising || facts[4].falling);
  // Mostly text is text; the column past the rows holds nothing.
  EXPECT_FALSE(facts[5].numbers());
  EXPECT_EQ(facts[5].shown, (std::vector<std::string>{"Rollover", "Rollover", "1000"}));
  EXPECT_FALSE(facts[6].numbers() || facts[6].dates());
}

// A field already read as a date 2026-12-19 is learnt at once; learnt as
// any field is, it gives the same facts, on random columns of such dates.
TEST(ColumnFacts, ADateLearntAtOnceAgreesWithAnyField) {
  std::mt19937 random(20261219);
  for (int column = 0; column < 200; ++column) {
    ColumnFacts quick;
    ColumnFacts general;
    std::vector<uint64_t> values;
    for (int row = 0; row < 20; ++row) {
      char field[11];
      std::snprintf(field, sizeof field, "%04u-%02u-%02u", static_cast<unsigned>(1000 + random() % 9000),
                    static_cast<unsigned>(1 + random() % 12), static_cast<unsigned>(1 + random() % 28));
      DateReading date{};
      ASSERT_TRUE(readDate(field, date)) << field;
      learnDate(quick, field, date, values);
      learnField(general, field, values);
    }
    EXPECT_EQ(quick.filled, general.filled);
    EXPECT_EQ(quick.dateFields, general.dateFields);
    EXPECT_EQ(quick.anyOpenDate, general.anyOpenDate);
    EXPECT_EQ(quick.dayFirstFits, general.dayFirstFits);
    EXPECT_EQ(quick.monthFirstFits, general.monthFirstFits);
    EXPECT_EQ(quick.integerFields, general.integerFields);
    EXPECT_EQ(quick.allSingle, general.allSingle);
    EXPECT_EQ(quick.rising, general.rising);
    EXPECT_EQ(quick.falling, general.falling);
    EXPECT_EQ(quick.most, general.most);
    EXPECT_EQ(quick.largest, general.largest);
    EXPECT_EQ(quick.shown, general.shown);
  }
}

TEST(ColumnFacts, DatesTellTheirOrder) {
  const ColumnFacts open = factsOf({{"04/12/2026"}, {"03/12/2026"}}, 1).front();
  EXPECT_TRUE(open.anyOpenDate && open.dayFirstFits && open.monthFirstFits);
  const ColumnFacts day = factsOf({{"04/12/2026"}, {"19/12/2026"}}, 1).front();
  EXPECT_TRUE(day.dayFirstFits);
  EXPECT_FALSE(day.monthFirstFits);
}

TEST(ColumnFacts, NamesOfDrawNumbersAndDates) {
  for (const char* name : {"Draw", "draw number", "DrawNumber", "Draw No.", "Тираж", "ТИРАЖ", "№", "Номер тиража"}) {
    EXPECT_TRUE(namesDraw(name)) << name;
  }
  for (const char* name : {"Ball 1", "Draw Date", "Bonus", "Multiplier", "Ball Set"}) EXPECT_FALSE(namesDraw(name)) << name;
  for (const char* name : {"Draw Date", "Date", "Дата тиража", "Data", "Datum"}) EXPECT_TRUE(namesDate(name)) << name;
  EXPECT_FALSE(namesDate("Draw"));
}

TEST(ColumnFacts, RowsThatHoldNumbers) {
  EXPECT_FALSE(holds({"Results of the lotto"}));
  EXPECT_FALSE(holds({"Draw", "N1"}));
  EXPECT_TRUE(holds({"2", "5"}));
  EXPECT_TRUE(holds({"2023-12-16", "x"}));
  EXPECT_FALSE(holds({"End"}));
  // A title with a number or two in it is no draw; a draw with a word beside its numbers is.
  EXPECT_TRUE(holds({"Lotto", "6", "of", "45:", "the", "results"}));
  EXPECT_FALSE(looksLikeDraw({"Lotto", "6", "of", "45:", "the", "results"}));
  EXPECT_TRUE(looksLikeDraw({"2", "5", "12", "Arthur"}));
  EXPECT_FALSE(looksLikeDraw({"2", "Arthur"}));
}

// A draw beside more columns of text than of numbers holds a draw's count of
// numbers (dates aside); a note or a title holds fewer.
TEST(ColumnFacts, RowsThatHoldADraw) {
  struct Row {
    std::vector<std::string> fields;
    int32_t numbers;
    bool draw;
  };
  const Row rows[] = {
      {{"3", "2023-12-16", "7 8 9", "£100", "none", "rollover"}, 3, true},
      {{"3", "2023-12-16", "7 8 9", "£100", "none", "rollover"}, 4, true},
      {{"3", "2023-12-16", "7 8 9", "£100", "none", "rollover"}, 5, false},
      {{"2023-12-16", "7", "£100", "none", "rollover"}, 1, false},
      {{"4", "7", "£100", "none", "rollover"}, 1, true},
      {{"Total", "300"}, 1, false},
      {{"Printed", "2023-12-30", "by", "hand"}, 2, false},
      {{"Lotto", "6", "of", "45:", "the", "results"}, 2, false},
  };
  for (const Row& row : rows) {
    std::vector<uint64_t> values;
    const std::vector<std::string_view> fields(row.fields.begin(), row.fields.end());
    EXPECT_EQ(rowHoldsDraw(fields, row.numbers, values), row.draw) << row.fields.front() << " " << row.numbers;
  }
}

}  // namespace
}  // namespace draws
