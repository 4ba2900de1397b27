#include "layouts/layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/cp866.h"
#include "recio/record_layout.h"

namespace layouts {
namespace {

template <int32_t kCapacity>
std::string bytesOf(const TextBytes<kCapacity>& text) {
  return std::string(text.begin(), text.end());
}

struct Item {
  uint8_t kind;
  int32_t repeat;
  int32_t width;
  int32_t decimals;
  std::string text;
  int32_t backDistance;

  bool operator==(const Item&) const = default;
};

void PrintTo(const Item& item, std::ostream* out) {
  *out << "{kind " << int(item.kind) << ", repeat " << item.repeat << ", width " << item.width
       << ", decimals " << item.decimals << ", text \"" << item.text << "\", back "
       << item.backDistance << "}";
}

Item recordBreak() { return {recio::kRecordBreakKind, 0, 0, 1, "", 0}; }
Item skip(int32_t columns) { return {recio::kSkipKind, 0, columns, 1, "", 0}; }
Item literal(const std::string& text) {
  return {recio::kLiteralKind, int32_t(text.size()), 0, 1, text, 0};
}
Item integerField(int32_t width) { return {recio::kIntegerKind, 0, width, 1, "", 0}; }
Item integerFields(int32_t repeat, int32_t width) {
  return {recio::kIntegerKind, repeat, width, 1, "", 0};
}
Item fixedPointFields(int32_t repeat, int32_t width, int32_t decimals) {
  return {recio::kFixedPointKind, repeat, width, decimals, "", 0};
}
Item end(int32_t backDistance) { return {recio::kEndKind, 0, 0, 1, "", backDistance}; }

std::string bytesOfLayout(const RecordLayout& layout) {
  return std::string(layout.bytes, layout.bytes + layout.length);
}

// Decodes the whole layout, which must end exactly with its end item.
std::vector<Item> itemsOf(const RecordLayout& layout, const uint8_t** endItemAt) {
  std::vector<Item> items;
  const uint8_t* cursor = layout.bytes;
  const uint8_t* const last = layout.bytes + layout.length;
  recio::LayoutItem decoded{};
  do {
    *endItemAt = cursor;
    cursor = recio::decodeItem(cursor, decoded);
    items.push_back({decoded.kind, decoded.repeat, decoded.width, decoded.decimals,
                     decoded.text ? std::string(decoded.text, decoded.text + decoded.textLength)
                                  : std::string(),
                     decoded.backDistance});
  } while (decoded.kind != recio::kEndKind && cursor < last);
  EXPECT_EQ(cursor, last) << "the end item is not the layout's last";
  return items;
}

TEST(Layouts, EveryLayoutHoldsItsItems) {
  struct Case {
    const char* name;
    const RecordLayout& layout;
    std::vector<Item> items;
  };
  const std::vector<Item> countLine = {
      skip(5),
      literal("\""),
      integerField(2),
      literal(bytesOf(cp866(u8"\" всего: "))),
      integerField(5),
      end(21),
  };
  const Case cases[] = {
      {"HeaderInLayout", HeaderInLayout, {integerField(2), integerField(3), end(5)}},
      {"DrawInLayout", DrawInLayout, {integerField(4), skip(2), integerFields(40, 1), end(8)}},
      {"TitleLayout",
       TitleLayout,
       {recordBreak(), skip(5), literal(bytesOf(cp866(u8"ПРОГРАММА ОПРЕДЕЛЕНИЯ КОЛИЧЕСТВА "))),
        literal(bytesOf(cp866(u8"ЦИФР В ТИРАЖАХ ЛОТЕРЕИ"))), recordBreak(), end(0)}},
      {"PromptLayout",
       PromptLayout,
       {recordBreak(), skip(5), literal(bytesOf(cp866(u8"ВВЕДИТЕ КОЛИЧЕСТВО ТИРАЖЕЙ"))), end(0)}},
      {"SummaryLayout",
       SummaryLayout,
       {recordBreak(), skip(5), literal(bytesOf(cp866(u8"В "))), integerField(3),
        literal(bytesOf(cp866(u8" тиражах лотереи типа "))), integerField(2),
        literal(bytesOf(cp866(u8" из "))), integerField(3),
        literal(bytesOf(cp866(u8" выпало цифр:"))), recordBreak(), end(60)}},
      {"DigitCountLayout", DigitCountLayout, countLine},
      {"AscendingHeadLayout",
       AscendingHeadLayout,
       {recordBreak(), skip(5), literal(bytesOf(cp866(u8"В порядке возрастания"))), recordBreak(),
        end(0)}},
      {"RankedCountLayout", RankedCountLayout, countLine},
      {"TotalLayout",
       TotalLayout,
       {recordBreak(), skip(5), literal(bytesOf(cp866(u8"Всего выпало всех цифр: "))),
        integerField(5), end(32)}},
      {"PercentHeadLayout",
       PercentHeadLayout,
       {recordBreak(), skip(5), literal(bytesOf(cp866(u8"Процентное распределение цифр "))),
        literal(bytesOf(cp866(u8"по возрастанию:"))), end(0)}},
      {"PercentRowLayout",
       PercentRowLayout,
       {recordBreak(), skip(5), fixedPointFields(10, 5, 1), literal(" %"), end(12)}},
      {"DigitRowLayout", DigitRowLayout, {recordBreak(), skip(5), integerFields(10, 5), end(7)}},
      {"TopFiveLayout",
       TopFiveLayout,
       {recordBreak(), skip(5),
        literal(bytesOf(cp866(u8"Первые 5 цифр, выпавшие больше всего раз:"))),
        integerFields(10, 3), end(50)}},
      {"SavedNoticeLayout",
       SavedNoticeLayout,
       {recordBreak(), skip(5), literal(bytesOf(cp866(u8"РЕЗУЛЬТАТЫ РАСЧЕТА ПОМЕЩЕНЫ В ФАЙЛ"))),
        literal(bytesOf(cp866(u8" \"Rezult.txt и др.\"."))), recordBreak(), end(0)}},
      {"SiteNoticeLayout",
       SiteNoticeLayout,
       {recordBreak(), recordBreak(), skip(8),
        literal(bytesOf(cp866(u8"Последние версии программы и результаты тиражей"))),
        literal(bytesOf(cp866(u8" украинских лотерей"))), recordBreak(), skip(18),
        literal(bytesOf(cp866(u8"смотрите на сайте \"")) + LOTTERY_SITE_ADDRESS + "\"."),
        recordBreak(), recordBreak(), skip(14),
        literal(bytesOf(cp866(u8":-) \"Д Ж Е К - П О Т  и л и  С М Е Р Т Ь  !\" :-("))),
        recordBreak(), end(0)}},
      {"StarRuleLayout",
       StarRuleLayout,
       {recordBreak(), skip(23), literal("* * * * * * * * * * * * * * *"), end(0)}},
      {"CreditsLayout",
       CreditsLayout,
       {recordBreak(), literal(" Program lottery-digits 1.0,"),
        literal(" (c) the lottery-digits authors"), recordBreak(), skip(25),
        literal(std::string("E-mail: ") + LOTTERY_CONTACT_EMAIL), recordBreak(), end(0)}},
  };
  for (const Case& c : cases) {
    const uint8_t* endItemAt = nullptr;
    EXPECT_EQ(itemsOf(c.layout, &endItemAt), c.items) << c.name;

    // Layouts with fields start again at their first item; the others never do.
    recio::LayoutItem endItem{};
    recio::decodeItem(endItemAt, endItem);
    bool hasFields = false;
    for (const Item& item : c.items) {
      hasFields |= item.kind == recio::kIntegerKind || item.kind == recio::kFixedPointKind;
    }
    const uint8_t* expectedReversion = hasFields ? c.layout.bytes : nullptr;
    EXPECT_EQ(endItem.reversionPoint, expectedReversion) << c.name;
  }
}

TEST(Layouts, StoredBytesOfTheDrawsFileLayouts) {
  EXPECT_EQ(bytesOfLayout(HeaderInLayout), std::string("\x48\x02\x48\x03\x1E\x05\x00", 7));
  EXPECT_EQ(bytesOfLayout(DrawInLayout),
            std::string("\x48\x04\x5D\x02\x68\x28\x01\x1E\x08\x00", 10));
}

TEST(Layouts, RankedCountLayoutHasBytesOfItsOwn) {
  EXPECT_NE(RankedCountLayout.bytes, DigitCountLayout.bytes);
  EXPECT_EQ(bytesOfLayout(RankedCountLayout), bytesOfLayout(DigitCountLayout));
}

}  // namespace
}  // namespace layouts
