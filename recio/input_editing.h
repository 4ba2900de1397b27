// Input editing of integer fields: the column rules that turn the bytes of one
// fixed-column field into its value. Nothing here reads a unit or ends the run:
// the record reader applies these rules to the bytes it is handed, and so does
// the draws checker to a line it holds, so that both read a field alike.
#pragma once

#include <cstdint>

#include "recio/bytes.h"

namespace recio {

constexpr int32_t kFieldTextSize = 259;

// The characters gathered for one integer field or one free-form value.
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

// Adds one character to the text. A zero after a leading zero is not stored, and
// a character beyond the text's capacity is dropped: converting what is stored
// gives what converting every character would (a text that long cannot convert
// without meeting its error or its end within the stored part).
void appendFieldCharacter(FieldText& text, uint8_t character);

// Gathers a field of at most width columns from the bytes of a record held in
// memory (available of them, the line end included where the record has one).
// Returns the bytes taken: a comma that ends the field is taken, a line end is not.
int32_t gatherIntegerField(const uint8_t* bytes, int32_t available, int32_t width, FieldText& text);

// Eight bytes tested for decimal digits at once, read as one word whose lowest
// byte is the first: the result has the top bit of the first byte that is no
// digit set (and of none before it), and is zero when all eight are digits. A
// byte below '0' gets its top bit when '0' is taken from it, one above '9' when
// 0x46 is added; a digit never borrows or carries into the byte after it.
constexpr uint64_t notDigitBits(uint64_t word) {
  return ((word - 0x3030303030303030u) | (word + 0x4646464646464646u)) & 0x8080808080808080u;
}

// How many of the count bytes, from the first, are decimal digits.
int32_t leadingDigits(const uint8_t* bytes, int32_t count);

// The value of a field text, or the run-time error number that stops its
// conversion (0 when it converts). An empty text is zero.
struct IntegerConversion {
  int32_t value;
  int32_t error;
};
IntegerConversion convertInteger(const uint8_t* text, int32_t length);

// A field read from bytes held in memory in one step: gathered and converted at
// once, with the value and error that gathering it and converting its text
// would give. complete is false when the bytes end before the field does (its
// record goes on in the next block); nothing is taken then.
struct ScannedField {
  int32_t value;
  int32_t error;
  int32_t taken;  // as gatherIntegerField's count
  bool complete;
};
ScannedField scanIntegerField(const uint8_t* bytes, int32_t available, int32_t width);

}  // namespace recio
