// Input editing: how the characters of an integer field are gathered and how a
// gathered text converts. Two kinds of text are gathered here by one set of
// steps: a field of a record, whose blanks are ignored and whose leading zeros
// are not stored, and a value typed free-form, which keeps every character it
// is given. The record reader converts its fields here, in its block or
// gathered across blocks, free-form input its typed values, and lottery-draws
// its draws file's fields, so that the checker and the reader cannot disagree.
// Nothing here reads a unit or ends the run: a failure comes back as its
// run-time error number.
#pragma once

#include <cstdint>

#include "recio/record_layout.h"

namespace recio {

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

// Adds one character to the text as it was given: the typed value's rule.
// Beyond the capacity a character is dropped, and a zero that follows a zero
// with nothing of the magnitude before it is not stored: converting what is
// stored gives what converting every character would (a text that long cannot
// convert without meeting its error or its end within the stored part).
void keepCharacter(FieldText& text, uint8_t character);

// Adds one kept byte of a field's columns: the field's rule, under which the
// zeros before anything else of the field are not stored (in a field, 0-12
// reads -12; typed, it is no integer).
inline void keepFieldCharacter(FieldText& text, uint8_t character) {
  if (character != '0' || text.length != 0) keepCharacter(text, character);
}

// Gathers the columns of a field, from the bytes at hand, into the text it
// holds already (empty for a field's first column): at most columnsLeft of
// them, stopping at a comma (taken) or a line end (not taken).
struct ColumnsGathered {
  int32_t taken;  // the bytes taken
  bool ended;     // the field is complete: a comma, a line end, or its last column
};
ColumnsGathered gatherFieldColumns(const uint8_t* bytes, int32_t available, int32_t columnsLeft, FieldText& text);

// The value of a gathered text, or the run-time error number that stops its
// conversion (0: none): an optional sign, decimal digits, a radix form
// base#digits, a NUL as the end of the text. An empty text and a sign alone
// are 0.
struct IntegerRead {
  int32_t value;
  int32_t error;
};
IntegerRead parseInteger(const uint8_t* text, int32_t length);
inline IntegerRead parseInteger(const FieldText& text) { return parseInteger(text.bytes, text.length); }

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

}  // namespace recio
