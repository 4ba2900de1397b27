// The layout cursor: the items a walk of a layout meets, in order, as every
// service walks it. Each step is written as the item's kind letter and its
// operands: F4 an integer field of width 4 (once per value it serves), S2 a
// skip of 2 columns, B a record break, L3 a literal of 3 bytes, P5.1 a
// fixed-point field, E the end, R a reversion to the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/layout_builder.h"
#include "recio/record_layout.h"

namespace recio {
namespace {

using layouts::LayoutBuilder;
using layouts::storedLayout;

std::string stepText(const LayoutItem& item) {
  std::string text;
  switch (item.kind) {
    case kIntegerKind:
      text = "F";
      text += std::to_string(item.width);
      return text;
    case kFixedPointKind:
      text = "P";
      text += std::to_string(item.width);
      text += ".";
      text += std::to_string(item.decimals);
      return text;
    case kSkipKind:
      text = "S";
      text += std::to_string(item.width);
      return text;
    case kRecordBreakKind:
      return "B";
    case kLiteralKind:
      text = "L";
      text += std::to_string(item.textLength);
      return text;
    case kEndKind:
      return "E";
    default:
      text = "?";
      text += std::to_string(item.kind);
      return text;
  }
}

// Steps through the layout; at its end, reverts while reversions are left.
std::vector<std::string> walk(const RecordLayout& layout, int32_t steps, int32_t reversions) {
  std::vector<std::string> met;
  LayoutCursor cursor = startCursor(layout);
  for (int32_t step = 0; step < steps; ++step) {
    const LayoutItem& item = stepCursor(cursor);
    met.push_back(stepText(item));
    if (item.kind == kEndKind && reversions > 0 && item.reversionPoint != nullptr) {
      revertCursor(cursor);
      met.push_back("R");
      --reversions;
    }
  }
  return met;
}

TEST(LayoutCursor, MeetsEveryItemAndEachRepetitionOfAField) {
  struct Row {
    const char* what;
    RecordLayout layout;
    int32_t steps;
    int32_t reversions;
    std::vector<std::string> met;
  };
  const Row rows[] = {
      {"the draw line", storedLayout<LayoutBuilder<>{}.integerField(4).skip(2).integerFields(3, 1).end()>(), 7, 0,
       {"F4", "S2", "F1", "F1", "F1", "E", "E"}},
      {"a field of repeat count 1 serves one value",
       storedLayout<LayoutBuilder<>{}.integerFields(1, 2).integerField(3).end()>(), 3, 0, {"F2", "F3", "E"}},
      {"literals, breaks and real fields",
       storedLayout<LayoutBuilder<>{}.literal(u8"ab:", 3).recordBreak().fixedPointFields(2, 5, 1).end()>(), 5, 0,
       {"L3", "B", "P5.1", "P5.1", "E"}},
      // The end is stood at until the walk reverts; then the layout starts again.
      {"reversion to the first item", storedLayout<LayoutBuilder<>{}.integerFields(2, 1).skip(1).end()>(), 8, 1,
       {"F1", "F1", "S1", "E", "R", "F1", "F1", "S1", "E"}},
      {"no reversion point without fields", storedLayout<LayoutBuilder<>{}.literal(u8"x", 1).end()>(), 3, 1,
       {"L1", "E", "E"}},
  };
  for (const Row& row : rows) EXPECT_EQ(walk(row.layout, row.steps, row.reversions), row.met) << row.what;
}

// A copy of a cursor walks on by itself: the reader looks ahead with one and
// keeps it only when the fields ahead are taken.
TEST(LayoutCursor, ACopyWalksOnWithoutTheOriginal) {
  constexpr RecordLayout layout = storedLayout<LayoutBuilder<>{}.integerField(4).skip(2).integerFields(2, 1).end()>();
  LayoutCursor cursor = startCursor(layout);
  EXPECT_EQ(stepText(stepCursor(cursor)), "F4");
  LayoutCursor ahead = cursor;
  EXPECT_EQ(stepText(stepCursor(ahead)), "S2");
  EXPECT_EQ(stepText(stepCursor(ahead)), "F1");
  EXPECT_EQ(ahead.repeatLeft, 2);
  EXPECT_EQ(stepText(stepCursor(cursor)), "S2");
}

}  // namespace
}  // namespace recio
