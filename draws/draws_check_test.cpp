#include "draws/draws_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "draws/draws_check_test_cases.h"

namespace draws {
namespace {

using testing::Collected;
using testing::collect;

CheckSummary checkBytes(const std::string& bytes, Collected& collected) {
  std::string copy = bytes;
  // fmemopen refuses a buffer of no bytes; one spare byte outside the size read.
  copy.push_back('\0');
  std::FILE* file = fmemopen(copy.data(), bytes.size() == 0 ? 1 : bytes.size(), "rb");
  if (bytes.empty()) std::fgetc(file);
  const CheckSummary summary = checkDraws(file, collect, &collected);
  std::fclose(file);
  return summary;
}

const char* kindName(DrawsProblemKind kind) {
  switch (kind) {
    case DrawsProblemKind::emptyFile: return "emptyFile";
    case DrawsProblemKind::byteOrderMark: return "byteOrderMark";
    case DrawsProblemKind::strayReturn: return "strayReturn";
    case DrawsProblemKind::numbersPerDrawNotNumber: return "numbersPerDrawNotNumber";
    case DrawsProblemKind::numbersPerDrawOutOfRange: return "numbersPerDrawOutOfRange";
    case DrawsProblemKind::poolNotNumber: return "poolNotNumber";
    case DrawsProblemKind::poolOutOfRange: return "poolOutOfRange";
    case DrawsProblemKind::noDraws: return "noDraws";
    case DrawsProblemKind::blankFirstDraw: return "blankFirstDraw";
    case DrawsProblemKind::drawNumberNotNumber: return "drawNumberNotNumber";
    case DrawsProblemKind::digitAfterDrawNumber: return "digitAfterDrawNumber";
    case DrawsProblemKind::blankInNumber: return "blankInNumber";
    case DrawsProblemKind::tabInNumber: return "tabInNumber";
    case DrawsProblemKind::signInNumber: return "signInNumber";
    case DrawsProblemKind::commaInNumber: return "commaInNumber";
    case DrawsProblemKind::nulInNumber: return "nulInNumber";
    case DrawsProblemKind::otherInNumber: return "otherInNumber";
    case DrawsProblemKind::foreignInNumber: return "foreignInNumber";
    case DrawsProblemKind::lineTooShort: return "lineTooShort";
    case DrawsProblemKind::numberOutsidePool: return "numberOutsidePool";
    case DrawsProblemKind::repeatedNumber: return "repeatedNumber";
  }
  return "?";
}

std::string show(int64_t line, int64_t column, DrawsProblemKind kind) {
  return std::to_string(line) + ":" + std::to_string(column) + " " + kindName(kind);
}

TEST(Check, FindsEachProblemWhereItStands) {
  for (const testing::CheckCase& row : testing::checkCases()) {
    Collected collected;
    const CheckSummary summary = checkBytes(row.file, collected);
    std::vector<std::string> found, expected;
    for (const DrawsProblem& problem : collected.problems) {
      found.push_back(show(problem.line, problem.column, problem.kind));
    }
    for (const testing::Expected& problem : row.problems) {
      expected.push_back(show(problem.line, problem.column, problem.kind));
    }
    EXPECT_EQ(found, expected) << row.name;
    EXPECT_EQ(summary.problems, static_cast<int64_t>(expected.size())) << row.name;
    EXPECT_EQ(summary.draws, row.draws) << row.name;
  }
}

// The summary of a sound file: what the header says, the draws from first to
// last, and the lines after the blank line that ends them.
TEST(Check, SumsUpASoundFile) {
  Collected collected;
  const CheckSummary summary =
      checkBytes(" 6 45\r\n 157  010203040506\r\n 156  010203040506\r\n 155  010203040506\r\n\r\nnote\r\n", collected);
  EXPECT_EQ(summary.problems, 0);
  EXPECT_EQ(summary.numbersPerDraw, 6);
  EXPECT_EQ(summary.poolSize, 45);
  EXPECT_EQ(summary.draws, 3);
  EXPECT_EQ(summary.lastDrawLine, 4);
  EXPECT_EQ(summary.firstDrawNumber, 157);
  EXPECT_EQ(summary.secondDrawNumber, 156);
  EXPECT_EQ(summary.lastDrawNumber, 155);
  EXPECT_EQ(summary.blankLine, 5);
  EXPECT_EQ(summary.linesAfterBlank, 1);
}

// The columns of a draw are looked over several at a time: a byte that is no
// digit is found in any of them, whatever byte it is.
TEST(Check, FindsAByteThatIsNoDigitInAnyColumn) {
  const std::string numbers = "0102030405060708091011121314151617181920";
  const unsigned char bytes[] = {' ', '/', ':', 'a', 0x00, 0x7F, 0x80, 0xB9, 0xC6, 0xFF};
  for (size_t column = 0; column < numbers.size(); ++column) {
    for (const unsigned char byte : bytes) {
      std::string draw = numbers;
      draw[column] = static_cast<char>(byte);
      Collected collected;
      checkBytes("20 99\n   1  " + draw + "\n", collected);
      ASSERT_EQ(collected.problems.size(), 1u) << column << " " << int{byte};
      EXPECT_EQ(collected.problems[0].column, static_cast<int64_t>(column) + 7) << column << " " << int{byte};
    }
  }
}

// Lines longer than a block of reading, and a line that runs over a block's end:
// only the start of a line is read, wherever the block ends.
TEST(Check, ReadsLongLinesAndLinesAcrossBlocks) {
  std::string file = " 3 36\n";
  const std::string draw = "   1  010203";
  file += draw + std::string(3 << 20, 'x') + "\n";
  while (file.size() < (5 << 20) - 5) file += draw + " note\n";
  file += "   9  01 203\n";
  Collected collected;
  const CheckSummary summary = checkBytes(file, collected);
  ASSERT_EQ(collected.problems.size(), 1u);
  EXPECT_EQ(collected.problems[0].line, summary.lastDrawLine);
  EXPECT_EQ(collected.problems[0].column, 9);
  EXPECT_EQ(collected.problems[0].kind, DrawsProblemKind::blankInNumber);
}

}  // namespace
}  // namespace draws
