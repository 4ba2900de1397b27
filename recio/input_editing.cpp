#include "recio/input_editing.h"

#include <bit>
#include <cstring>

#include "recio/run_error.h"

namespace recio {

namespace {

// The value of a digit in any base up to 36, or 36 for a character that is none.
int32_t digitValue(uint8_t character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'A' && character <= 'Z') return character - 'A' + 10;
  if (character >= 'a' && character <= 'z') return character - 'a' + 10;
  return 36;
}

bool isSign(uint8_t character) { return character == '+' || character == '-'; }

// The last character stored is a zero with nothing of the magnitude before it.
bool endsInLoneLeadingZero(const FieldText& text) {
  const int32_t length = text.length;
  if (length == 0 || text.bytes[length - 1] != '0') return false;
  return length == 1 || (length == 2 && isSign(text.bytes[0])) || text.bytes[length - 2] == '#';
}

}  // namespace

void appendFieldCharacter(FieldText& text, uint8_t character) {
  if (character == '0' && endsInLoneLeadingZero(text)) return;
  if (text.length < kFieldTextSize) text.bytes[text.length++] = character;
}

int32_t gatherIntegerField(const uint8_t* bytes, int32_t available, int32_t width, FieldText& text) {
  text.length = 0;
  const int32_t columns = width < available ? width : available;
  for (int32_t column = 0; column < columns; ++column) {
    const uint8_t byte = bytes[column];
    switch (classifyFieldByte(byte)) {
      case FieldByte::endsRecord:
        return column;
      case FieldByte::endsField:
        return column + 1;
      case FieldByte::ignored:
        break;
      case FieldByte::kept:
        if (byte != '0' || text.length != 0) appendFieldCharacter(text, byte);
        break;
    }
  }
  return columns;
}

ScannedField scanIntegerField(const uint8_t* bytes, int32_t available, int32_t width) {
  FieldText text;
  const int32_t taken = gatherIntegerField(bytes, available, width, text);
  const int32_t columns = width < available ? width : available;
  // The field ended within the bytes: all its columns, a comma, or a line end met.
  const bool ended = columns == width || taken < columns || (taken > 0 && bytes[taken - 1] == ',');
  if (!ended) return {0, 0, 0, false};
  const IntegerConversion converted = convertInteger(text.bytes, text.length);
  return {converted.value, converted.error, taken, true};
}

// The first byte in memory is the word's lowest on the systems this runs on.
static_assert(std::endian::native == std::endian::little);

int32_t leadingDigits(const uint8_t* bytes, int32_t count) {
  int32_t at = 0;
  for (; count - at >= 8; at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + at, sizeof word);
    const uint64_t notDigits = notDigitBits(word);
    if (notDigits != 0) return at + std::countr_zero(notDigits) / 8;
  }
  while (at < count && static_cast<uint32_t>(bytes[at]) - '0' <= 9) ++at;
  return at;
}

IntegerConversion convertInteger(const uint8_t* text, int32_t length) {
  int32_t index = 0;
  bool negative = false;
  if (index < length && isSign(text[index])) {
    negative = text[index] == '-';
    ++index;
  }
  uint64_t magnitude = 0;
  for (; index < length && text[index] >= '0' && text[index] <= '9'; ++index) {
    magnitude = magnitude * 10 + (text[index] - '0');
    if (magnitude > 0x7FFFFFFFu) return {0, kErrorIntegerTooLarge};
  }
  if (index < length && text[index] == '#') {
    const uint64_t base = magnitude == 0 ? 16 : magnitude;
    if (base < 2 || base > 36) return {0, kErrorRadixOutOfRange};
    magnitude = 0;
    for (++index; index < length; ++index) {
      const int32_t digit = digitValue(text[index]);
      if (static_cast<uint64_t>(digit) >= base) break;
      magnitude = magnitude * base + static_cast<uint64_t>(digit);
      if (magnitude > 0xFFFFFFFFu) return {0, kErrorIntegerTooLarge};
    }
    if (index < length && text[index] == '#') return {0, kErrorSecondRadixMark};
  }
  // A NUL ends the text like its end does.
  if (index < length && text[index] != kNul) return {0, kErrorNotAnInteger};
  uint32_t bits = static_cast<uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  return {static_cast<int32_t>(bits), 0};
}

}  // namespace recio
