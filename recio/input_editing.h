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

// The same in the form the record reader calls for every field of every line,
// inline: a sign and decimal digits, with blanks among them, are converted as
// they are met. A field with anything else in it (a radix, a letter, a NUL) or
// too large a value is left to scanIntegerField, which applies every rule; so
// is a field that the bytes end before.
enum class QuickScan : uint8_t { scanned, needsTheRules };

struct QuickField {
  int32_t value;
  int32_t taken;
  QuickScan scan;
};

namespace scanDetail {

// What a byte is to the scan: a digit's value, or one of the classes after them.
enum : uint8_t { kIgnoredByte = 10, kFieldEndByte, kLineEndByte, kSignByte, kOtherByte };

struct ByteClasses {
  uint8_t of[256];
};

constexpr ByteClasses byteClasses() {
  ByteClasses classes{};
  for (int32_t byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<uint8_t>(byte);
    uint8_t kind = kOtherByte;
    if (b >= '0' && b <= '9') kind = static_cast<uint8_t>(b - '0');
    else if (b == '+' || b == '-') kind = kSignByte;
    else if (classifyFieldByte(b) == FieldByte::ignored) kind = kIgnoredByte;
    else if (classifyFieldByte(b) == FieldByte::endsField) kind = kFieldEndByte;
    else if (classifyFieldByte(b) == FieldByte::endsRecord) kind = kLineEndByte;
    classes.of[byte] = kind;
  }
  return classes;
}

inline constexpr ByteClasses kByteClasses = byteClasses();

}  // namespace scanDetail

inline QuickField quickScanIntegerField(const uint8_t* bytes, int32_t available, int32_t width) {
  using namespace scanDetail;
  constexpr QuickField kNeedsTheRules{0, 0, QuickScan::needsTheRules};
  // The bytes must hold the whole field; where they end first, the rules decide.
  if (available < width) return kNeedsTheRules;
  uint64_t magnitude = 0;
  bool signSeen = false;
  bool negative = false;
  int32_t taken = width;
  for (int32_t column = 0; column < width; ++column) {
    const uint8_t byte = bytes[column];
    const uint8_t kind = kByteClasses.of[byte];
    if (kind < kIgnoredByte) {
      magnitude = magnitude * 10 + kind;
      if (magnitude > 0x7FFFFFFFu) return kNeedsTheRules;
      continue;
    }
    if (kind == kIgnoredByte) continue;
    if (kind == kFieldEndByte) {
      taken = column + 1;
      break;
    }
    if (kind == kLineEndByte) {
      taken = column;
      break;
    }
    // A sign counts only before every stored character; leading zeros are not stored.
    if (kind != kSignByte || magnitude != 0 || signSeen) return kNeedsTheRules;
    signSeen = true;
    negative = byte == '-';
  }
  uint32_t bits = static_cast<uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  return {static_cast<int32_t>(bits), taken, QuickScan::scanned};
}

}  // namespace recio
