// What the layouts decide beyond their texts and items, which the build checks
// while compiling and the end-to-end tests prove byte for byte: where each
// layout starts again when its values outlast its fields, and that the ranked
// lines have a layout of their own.
#include "layouts/layouts.h"

#include <gtest/gtest.h>

#include <string>

#include "recio/record_layout.h"

namespace layouts {
namespace {

std::string bytesOf(const RecordLayout& layout) { return std::string(layout.bytes, layout.bytes + layout.length); }

TEST(Layouts, LayoutsWithFieldsStartAgainAtTheirFirstItemAndTheOthersNever) {
  const struct {
    const char* name;
    const RecordLayout& layout;
  } catalogue[] = {
      {"HeaderInLayout", HeaderInLayout},       {"DrawInLayout", DrawInLayout},
      {"TitleLayout", TitleLayout},             {"PromptLayout", PromptLayout},
      {"SummaryLayout", SummaryLayout},         {"DigitCountLayout", DigitCountLayout},
      {"AscendingHeadLayout", AscendingHeadLayout}, {"RankedCountLayout", RankedCountLayout},
      {"TotalLayout", TotalLayout},             {"PercentHeadLayout", PercentHeadLayout},
      {"PercentRowLayout", PercentRowLayout},   {"DigitRowLayout", DigitRowLayout},
      {"TopFiveLayout", TopFiveLayout},         {"SavedNoticeLayout", SavedNoticeLayout},
      {"SiteNoticeLayout", SiteNoticeLayout},   {"StarRuleLayout", StarRuleLayout},
      {"CreditsLayout", CreditsLayout},
  };
  for (const auto& entry : catalogue) {
    const RecordLayout& layout = entry.layout;
    const uint8_t* cursor = layout.bytes;
    const uint8_t* const last = layout.bytes + layout.length;
    recio::LayoutItem item{};
    bool hasFields = false;
    do {
      cursor = recio::decodeItem(cursor, item);
      hasFields |= item.kind == recio::kIntegerKind || item.kind == recio::kFixedPointKind;
    } while (item.kind != recio::kEndKind && cursor < last);
    ASSERT_EQ(item.kind, recio::kEndKind) << entry.name << " has no end item";
    EXPECT_EQ(cursor, last) << entry.name << ": bytes after its end item";
    EXPECT_EQ(item.reversionPoint, hasFields ? layout.bytes : nullptr) << entry.name;
  }
}

TEST(Layouts, RankedLinesLookLikeTheCountLinesButHaveALayoutOfTheirOwn) {
  EXPECT_NE(RankedCountLayout.bytes, DigitCountLayout.bytes);
  EXPECT_EQ(bytesOf(RankedCountLayout), bytesOf(DigitCountLayout));
}

}  // namespace
}  // namespace layouts
