/*
 * Decodes the stored bytes of a layout one item at a time. stepCursor hands out a field once per
 * value it serves before it has decodeItem read further, and stays at the end item until
 * revertCursor sends the walk back.
 */
#include "recio/record_layout.h"

namespace recio {

namespace {

// The byte 0xFE gives -2 and moves on by one; 0x7F 0x80 0 0 0 gives 128 and moves on by five. So
// 127 itself needs the long form.
const uint8_t* readOperand(const uint8_t* cursor, int32_t& value) {
  if (*cursor == kOperandEscape) {
    uint32_t wide = uint32_t(cursor[1]) | uint32_t(cursor[2]) << 8 |
                    uint32_t(cursor[3]) << 16 | uint32_t(cursor[4]) << 24;
    value = static_cast<int32_t>(wide);
    return cursor + 5;
  }
  value = static_cast<int8_t>(*cursor);
  return cursor + 1;
}

}  // namespace

const uint8_t* decodeItem(const uint8_t* cursor, LayoutItem& item) {
  const uint8_t itemByte = *cursor++;
  item.kind = itemByte & kItemKindMask;
  item.repeat = 0;
  item.width = 0;
  item.decimals = 1;
  item.text = nullptr;
  item.textLength = 0;
  item.backDistance = 0;
  item.reversionPoint = nullptr;

  if (item.kind == kEndKind) {
    // The back-distance always takes two bytes and counts from its own first byte.
    item.backDistance = int32_t(cursor[0]) | int32_t(cursor[1]) << 8;
    if (item.backDistance != 0) item.reversionPoint = cursor - item.backDistance;
    return cursor + 2;
  }
  // Operands are stored in the order repeat count, width, decimals, and must be read in it.
  if (itemByte & kRepeatFlag) cursor = readOperand(cursor, item.repeat);
  const int further = itemByte >> kOperandCountShift;
  if (further >= 1) cursor = readOperand(cursor, item.width);
  if (further >= 2) cursor = readOperand(cursor, item.decimals);
  if (item.kind == kLiteralKind) {
    item.text = cursor;
    item.textLength = item.repeat > 0 ? item.repeat : 0;
    cursor += item.textLength;
  }
  return cursor;
}

LayoutCursor startCursor(const RecordLayout& layout) {
  LayoutCursor cursor{};
  cursor.item.kind = kNoItemKind;
  cursor.after = layout.bytes;
  return cursor;
}

const LayoutItem& stepCursor(LayoutCursor& cursor) {
  // A field of repeat count 3 is decoded with repeatLeft 3; the next two steps count down to 2 and
  // 1 and return it again, the third reaches 0 and decodes on.
  if (isDataField(cursor.item.kind) && --cursor.repeatLeft > 0) return cursor.item;
  if (cursor.item.kind == kEndKind) return cursor.item;
  cursor.after = decodeItem(cursor.after, cursor.item);
  if (isDataField(cursor.item.kind)) cursor.repeatLeft = cursor.item.repeat > 1 ? cursor.item.repeat : 1;
  return cursor.item;
}

void revertCursor(LayoutCursor& cursor) {
  // The caller must have checked that the reversion point is not null, since the next step decodes
  // from it.
  cursor.after = cursor.item.reversionPoint;
  cursor.item.kind = kNoItemKind;
}

FieldAhead stepOverSkips(LayoutCursor& cursor) {
  int32_t skip = 0;
  const LayoutItem* item = &stepCursor(cursor);
  for (; item->kind == kSkipKind; item = &stepCursor(cursor)) skip += item->width;
  return {skip, item};
}

}  // namespace recio
