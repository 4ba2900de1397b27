// The rules of records and fields that every reader of this program's files
// keeps alike: the bytes that have a meaning, the stored form of a record layout
// with the one cursor that walks it, the end-of-input filler rule, and the
// conversion of integer fields. The record services read by these rules, the
// layouts are built in this stored form, and lottery-draws checks a draws file
// by them, so that the checker and the reader cannot disagree. The rules are
// one header; their code is in the file named at each group.
#pragma once

#include <cstdint>

#include "recio/statements.h"

namespace recio {

// ---- Bytes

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

// ---- Record layouts (record_layout.cpp)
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

// ---- Input editing of integer fields (input_editing.cpp)
//
// Every conversion of a field goes through convertFields: the record reader's
// fields in its block, a field gathered across blocks or typed free-form, and
// the draws checker's fields in a line it holds. Nothing here reads a unit or
// ends the run.

constexpr int32_t kFieldTextSize = 259;

// The characters gathered for one integer field or one free-form value, where
// they cannot be converted where they lie (a field that runs over the end of a
// block, a typed value).
struct FieldText {
  uint8_t bytes[kFieldTextSize];
  int32_t length;
};

// What one byte met in a field's columns does to the field.
enum class FieldByte : uint8_t {
  kept,        // stored in the field text (a leading zero excepted)
  ignored,     // a blank or a TAB: takes its column and nothing else
  endsField,   // a comma: ends the field in its own column
  endsRecord,  // CR or LF: ends the field and is not taken, so every later field of the record is empty
};

constexpr FieldByte classifyFieldByte(uint8_t byte) {
  if (isLineEnd(byte)) return FieldByte::endsRecord;
  if (byte == ',') return FieldByte::endsField;
  if (isBlank(byte)) return FieldByte::ignored;
  return FieldByte::kept;
}

// Adds one kept character to the text. A zero with nothing of the magnitude
// before it is not stored, and a character beyond the text's capacity is
// dropped: converting what is stored gives what converting every character
// would (a text that long cannot convert without meeting its error or its end
// within the stored part). A text so gathered converts as a field of its own
// length: convertFields(text.bytes, text.length, text.length, 1, &value).
void appendFieldCharacter(FieldText& text, uint8_t character);

// Why convertFields stopped before the most fields asked for.
enum class FieldsEnd : uint8_t {
  all,          // every field asked for is converted
  bytesEnded,   // the bytes end before the next field does (its record goes on beyond them)
  endedEarly,   // the last field converted ended at a comma or a line end before its width
  error,        // the next field does not convert: error says why
};

struct FieldsConverted {
  int32_t count;  // values stored, from values[0]
  // Bytes the converted fields took (a comma that ends a field is taken, a line
  // end is not).
  int32_t taken;
  // The run-time error number of the field after the count converted (0: none),
  // and the bytes that field takes.
  int32_t error;
  int32_t errorTaken;
  FieldsEnd end;
};

// Converts up to most repetitions of a width-column integer field, one after
// the other, from the available bytes of a record held in memory (the line end
// among them where the record has one) into values. A field holding digits and
// blanks alone, every field of a draws file, is added up as its columns are
// met; any other field is gathered and converted by every rule (sign, radix,
// comma, line end, NUL). Converting stops at the first field that ends early,
// does not convert or does not end within the bytes, so that a caller may
// convert a record's fields ahead of the targets that take them and meet each
// stop where its own target would.
FieldsConverted convertFields(const uint8_t* bytes, int32_t available, int32_t width, int32_t most,
                              int32_t* values);

// A gathered text converted as the field of its own length that it stands for.
inline FieldsConverted convertFieldText(const FieldText& text, int32_t* value) {
  return convertFields(text.bytes, text.length, text.length, 1, value);
}

}  // namespace recio
