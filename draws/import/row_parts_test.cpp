#include "draws/import/row_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace draws {
namespace {

std::vector<std::string> partsOf(RowParts& parts, const std::vector<std::string>& row, char separator) {
  const std::vector<std::string_view> fields(row.begin(), row.end());
  const Fields made = parts.of(fields, separator);
  return {made.begin(), made.end()};
}

// The fields made over where a source writes one thing across fields or
// several in one; every other row as it came.
TEST(RowParts, DatesWithBlanksAndTheLinesOfAResultsPage) {
  struct Row {
    std::vector<std::string> fields;
    char separator;
    std::vector<std::string> made;
    bool resultLine;
  };
  const Row rows[] = {
      {{"30", "December", "2023", "24", "27"}, ' ', {"30 December 2023", "24", "27"}, false},
      {{"Sat,", "30", "Dec", "2023", "1"}, ' ', {"Sat, 30 Dec 2023", "1"}, false},
      {{"28", "вересня", "2023", "р.", "1", "2"}, ' ', {"28 вересня 2023 р.", "1", "2"}, false},
      {{"Dec", "30,", "2023", "5"}, ' ', {"Dec 30, 2023", "5"}, false},
      // Numbers alone are never joined into a date, nor a word that is no month.
      {{"30", "12", "2023", "5"}, ' ', {"30", "12", "2023", "5"}, false},
      {{"Lotto", "6", "2023"}, ' ', {"Lotto", "6", "2023"}, false},
      {{"Тираж № 1621 от 30.12.2023: 2", " 45", " 13"}, ',', {"1621", "30.12.2023", "2", " 45", " 13"}, true},
      {{"Тираж № 2850 від 30 грудня 2023: 2", " 45"}, ',', {"2850", "30 грудня 2023", "2", " 45"}, true},
      {{"Тираж", "№", "1621", "от", "30.12.2023:", "2,", "45,"}, ' ', {"1621", "30.12.2023", "2,", "45,"}, true},
      // Without the sign, its number, or a date before the colon, it is no such line.
      {{"Тираж 1621 от 30.12.2023: 2", " 45"}, ',', {"Тираж 1621 от 30.12.2023: 2", " 45"}, false},
      {{"Тираж № 1621 от вчера: 2", " 45"}, ',', {"Тираж № 1621 от вчера: 2", " 45"}, false},
      {{"Draw", "N1"}, ',', {"Draw", "N1"}, false},
      {{"5", "12", "19"}, ' ', {"5", "12", "19"}, false},
  };
  RowParts parts;
  for (const Row& row : rows) {
    EXPECT_EQ(partsOf(parts, row.fields, row.separator), row.made) << row.fields.front();
    EXPECT_EQ(parts.resultLine(), row.resultLine) << row.fields.front();
  }
}

}  // namespace
}  // namespace draws
