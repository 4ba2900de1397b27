/*
 * Pins the byte form that LayoutBuilder gives each kind of item, so that a change of an item code,
 * an operand's encoding or the back-distance shows up as a failed comparison. Layouts are built at
 * compile time, turned into strings by bytesOf and compared with bytes written out by hand. The
 * longer layouts are also walked with recio::decodeItem, which ties what the builder writes to
 * what the reader takes from it.
 */
#include "layouts/layout_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "recio/record_layout.h"

namespace layouts {
namespace {

template <int32_t kCapacity>
std::string bytesOf(const LayoutBuilder<kCapacity>& layout) {
  // Only the first length bytes count; the rest of the capacity stays out of the comparison.
  return std::string(layout.bytes, layout.bytes + layout.length);
}

// The builder's calls are for constant expressions: a layout made in a test
// expression is built as a template argument.
template <auto kBuilt>
std::string bytesOf() {
  return bytesOf(kBuilt);
}

template <int32_t kLength>
consteval TextBytes<kLength> stars() {
  // The loop uses length as its write index, so it ends equal to kLength.
  TextBytes<kLength> text;
  for (int32_t at = 0; at < kLength; ++at) text.bytes[text.length++] = '*';
  return text;
}

TEST(LayoutBuilder, EveryItemHasItsStoredForm) {
  struct Case {
    std::string built;
    std::string expected;
  };
  using std::string_literals::operator""s;
  // Expected strings carry the s suffix because they hold zero bytes, at which a plain literal
  // would be cut. The end item is \x1E and a two-byte distance, low byte first, counted back from
  // just behind the \x1E: after the two bytes of integerField(4) it is 3. Without a field it is 0.
  const Case cases[] = {
      {bytesOf<LayoutBuilder<>{}.literal(u8"Да \"", 4).end()>(), "\x22\x04\x84\xA0 \"\x1E\0\0"s},
      {bytesOf<LayoutBuilder<>{}.integerField(4).end()>(), "\x48\x04\x1E\x03\0"s},
      {bytesOf<LayoutBuilder<>{}.integerFields(40, 1).end()>(), "\x68\x28\x01\x1E\x04\0"s},
      {bytesOf<LayoutBuilder<>{}.fixedPointFields(10, 5, 1).end()>(),
       "\xAB\x0A\x05\x01\x1E\x05\0"s},
      {bytesOf<LayoutBuilder<>{}.recordBreak().skip(23).end()>(), "\x12\x5D\x17\x1E\0\0"s},
      // Operands from 127 on take the escape and four bytes, low byte first.
      {bytesOf<LayoutBuilder<>{}.skip(126).end()>(), "\x5D\x7E\x1E\0\0"s},
      {bytesOf<LayoutBuilder<>{}.skip(127).end()>(), "\x5D\x7F\x7F\0\0\0\x1E\0\0"s},
      {bytesOf<LayoutBuilder<>{}.integerFields(70000, 3).end()>(),
       "\x68\x7F\x70\x11\x01\x00\x03\x1E\x08\0"s},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(LayoutBuilder, LiteralLengthTakesTheEscapeFrom127Bytes) {
  constexpr auto shortest = LayoutBuilder<>{}.literal(stars<126>(), 126).end();
  EXPECT_EQ(bytesOf(shortest).substr(0, 3), "\x22\x7E*");
  // Item code, one length byte, text, end item: 131 bytes. From 127 on the length takes five
  // bytes, which gives 136 below.
  EXPECT_EQ(shortest.length, 1 + 1 + 126 + 3);

  constexpr auto escaped = LayoutBuilder<>{}.literal(stars<127>(), 127).end();
  EXPECT_EQ(bytesOf(escaped).substr(0, 7), std::string("\x22\x7F\x7F\0\0\0*", 7));
  EXPECT_EQ(escaped.length, 1 + 5 + 127 + 3);

  // The reader of the layout finds the whole text behind the escaped length.
  constexpr auto longer = LayoutBuilder<512>{}.literal(stars<300>(), 300).end();
  recio::LayoutItem item{};
  const uint8_t* next = recio::decodeItem(longer.bytes, item);
  EXPECT_EQ(item.kind, recio::kLiteralKind);
  EXPECT_EQ(item.textLength, 300);
  EXPECT_EQ(std::string(item.text, item.text + item.textLength), std::string(300, '*'));
  EXPECT_EQ(next, longer.bytes + 1 + 5 + 300);
}

TEST(LayoutBuilder, BackDistanceLeadsToTheFirstItem) {
  // Past 255 the second byte of the back-distance is needed.
  constexpr auto layout = LayoutBuilder<512>{}.integerField(2).literal(stars<300>(), 300).end();
  // The field takes 2 bytes and the literal 1 + 5 + 300, so the end item starts at 308 and its
  // distance is 309, or 0x0135.
  EXPECT_EQ(bytesOf(layout).substr(308), "\x1E\x35\x01");

  recio::LayoutItem item{};
  const uint8_t* cursor = layout.bytes;
  cursor = recio::decodeItem(cursor, item);
  // Each call starts where the last one stopped and refills item, so after the third it describes
  // the end item.
  cursor = recio::decodeItem(cursor, item);
  recio::decodeItem(cursor, item);
  EXPECT_EQ(item.kind, recio::kEndKind);
  EXPECT_EQ(item.backDistance, 309);
  EXPECT_EQ(item.reversionPoint, layout.bytes);
}

}  // namespace
}  // namespace layouts
