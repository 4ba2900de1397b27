// A record and the stored form of a record layout: the bytes that have a
// meaning in a record (the line end, the blank, the filler that ends a file),
// the items of a layout with the one cursor that walks it. The record services
// read and write by these rules, the layouts are built in this stored form, and
// lottery-draws walks the draws layouts by the same cursor, so that the checker
// and the reader cannot disagree on where a field lies.
#pragma once

#include <cstdint>

#include "recio/statements.h"

namespace recio {

// ---- The bytes of a record

constexpr uint8_t kNul = 0x00;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kCtrlZ = 0x1A;  // ends keyboard input, and is filler at the end of a file
constexpr uint8_t kBlank = ' ';

// A blank or a TAB: a column that holds no character of a value.
constexpr bool isBlank(uint8_t byte) { return byte == kBlank || byte == kTab; }

// Either byte of a line end ends a field and the record's data.
constexpr bool isLineEnd(uint8_t byte) { return byte == kLineFeed || byte == kCarriageReturn; }

// A run of these bytes that ends the input is filler, not data; within the
// input, or followed by more data, they are data like any other byte.
constexpr bool isEndFiller(uint8_t byte) { return byte == kCtrlZ || byte == kNul; }

// The bytes of count before the run of filler that ends them: the data of a
// block whose run may prove to be the end of the input, or of the input's last
// line. A last line without LF is a line all the same.
constexpr int32_t lengthBeforeFiller(const uint8_t* bytes, int32_t count) {
  while (count > 0 && isEndFiller(bytes[count - 1])) --count;
  return count;
}

// ---- Record layouts
//
// A layout is a constant byte sequence; each item starts with an item byte:
// bits 0-4 the kind, bit 5 a repeat count present as the first operand, bits
// 6-7 the number of further operands. An operand is a signed byte, or 0x7F
// followed by a 32-bit little-endian value. This program's layouts use every
// item kind below. The operand escape is reached by a literal of 127 bytes or
// more (a long configured address); a repeat count and a width or decimals are
// the only operands an item has.

enum ItemKindCode : uint8_t {
  kNoItemKind = 0,  // a cursor that has decoded nothing yet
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

constexpr bool isDataField(uint8_t kind) { return kind == kIntegerKind || kind == kFixedPointKind; }

// Where a walk of a layout stands: at an item, or at one repetition of a field
// (a field of repeat count r serves r values, one of no count one). The walk is
// turned around: the service asks for the next item on the way to the next
// value and carries out what it is given (a literal written, a skip, a record
// break, the end), so that every service walks a layout by the same steps.
struct LayoutCursor {
  LayoutItem item;       // the item stood at
  const uint8_t* after;  // the item after it
  int32_t repeatLeft;    // at a field: the values it serves from the one stood at on, at least 1
};

// A cursor before the layout's first item.
LayoutCursor startCursor(const RecordLayout& layout);

// Moves on to the field's next repetition, or else to the next item, and
// returns where the cursor stands then. An end item is stood at until the
// caller reverts (the next step then starts the layout again at its reversion
// point) or the statement ends.
const LayoutItem& stepCursor(LayoutCursor& cursor);
void revertCursor(LayoutCursor& cursor);

// The first item after the skips from the cursor on, with the columns those
// skips ask for: how the next integer field of a layout lies, as the reader's
// walk meets it and as lottery-draws plans a draw line's columns.
struct FieldAhead {
  int32_t skip;
  const LayoutItem* item;  // stood at by the cursor
};
FieldAhead stepOverSkips(LayoutCursor& cursor);

}  // namespace recio
