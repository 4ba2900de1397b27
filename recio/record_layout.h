// The stored form of a record layout and the decoding of one item, shared by the
// record writer and the record reader. A layout is a constant byte sequence; each
// item starts with an item byte: bits 0-4 the kind, bit 5 a repeat count present
// as the first operand, bits 6-7 the number of further operands. An operand is a
// signed byte, or 0x7F followed by a 32-bit little-endian value.
//
// This program's layouts use every item kind below. The operand escape is
// reached by a literal of 127 bytes or more (a long configured address); a
// repeat count and a width or decimals are the only operands an item has.
#pragma once

#include <cstdint>

#include "recio/statements.h"

namespace recio {

enum ItemKindCode : uint8_t {
  kLiteralKind = 2,
  kIntegerKind = 8,
  kFixedPointKind = 11,
  kRecordBreakKind = 18,
  kSkipKind = 29,
  kEndKind = 30,
};

constexpr uint8_t kItemKindMask = 0x1F;
constexpr uint8_t kRepeatFlag = 0x20;
constexpr int kOperandCountShift = 6;
constexpr uint8_t kOperandEscape = 0x7F;

struct LayoutItem {
  uint8_t kind;
  int32_t repeat;    // 0 when the item has none
  int32_t width;     // 0 when not given
  int32_t decimals;  // 1 when not given
  // Literal: the text bytes (the repeat-count operand is their length).
  const uint8_t* text;
  int32_t textLength;
  // End of layout: the back-distance and where the reversion point lies
  // (nullptr when the back-distance is 0).
  int32_t backDistance;
  const uint8_t* reversionPoint;
};

// Decodes the item at cursor and returns the cursor of the item after it.
const uint8_t* decodeItem(const uint8_t* cursor, LayoutItem& item);

}  // namespace recio
