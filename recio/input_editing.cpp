#include "recio/input_editing.h"

#include "recio/error_numbers.h"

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

// Eighteen decimal digits always add up in 64 bits.
constexpr int32_t kWidestPlainField = 18;

// The digits-and-blanks loop: the value of a field of width columns, all of
// them at hand, that holds digits and blanks alone, gathered as its columns are
// met; false for anything else in them (a sign, a comma, the line end, a radix)
// and for a value beyond 32 bits, which the full rules read.
bool addUpPlainField(const uint8_t* bytes, int32_t width, int32_t& value) {
  uint64_t sum = 0;
  for (int32_t column = 0; column < width; ++column) {
    const uint8_t byte = bytes[column];
    const uint32_t digit = static_cast<uint32_t>(byte) - '0';
    if (digit <= 9) {
      sum = sum * 10 + digit;
    } else if (!isBlank(byte)) {
      return false;
    }
  }
  if (sum > 0x7FFFFFFF) return false;
  value = static_cast<int32_t>(sum);
  return true;
}

// The digits-and-blanks loop over count whole fields of width columns, up to
// the first that holds anything else; returns how many are converted.
// One-column fields, a draw line's digits, are a digit's value or a blank's 0.
int32_t addUpPlainFields(const uint8_t* bytes, int32_t width, int32_t count, int32_t* values) {
  if (width == 1) {
    for (int32_t at = 0; at < count; ++at) {
      const uint8_t byte = bytes[at];
      const uint32_t digit = static_cast<uint32_t>(byte) - '0';
      if (digit <= 9) {
        values[at] = static_cast<int32_t>(digit);
      } else if (isBlank(byte)) {
        values[at] = 0;
      } else {
        return at;
      }
    }
    return count;
  }
  for (int32_t at = 0; at < count; ++at) {
    if (!addUpPlainField(bytes + at * width, width, values[at])) return at;
  }
  return count;
}

}  // namespace

void keepCharacter(FieldText& text, uint8_t character) {
  if (character == '0' && endsInLoneLeadingZero(text)) return;
  if (text.length < kFieldTextSize) text.bytes[text.length++] = character;
}

IntegerRead parseInteger(const uint8_t* text, int32_t length) {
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

ColumnsGathered gatherFieldColumns(const uint8_t* bytes, int32_t available, int32_t columnsLeft, FieldText& text) {
  const int32_t columns = columnsLeft < available ? columnsLeft : available;
  for (int32_t column = 0; column < columns; ++column) {
    const uint8_t byte = bytes[column];
    switch (classifyFieldByte(byte)) {
      case FieldByte::endsRecord:
        return {column, true};
      case FieldByte::endsField:
        return {column + 1, true};
      case FieldByte::ignored:
        break;
      case FieldByte::kept:
        keepFieldCharacter(text, byte);
        break;
    }
  }
  return {columns, columns == columnsLeft};
}

FieldsConverted convertFields(const uint8_t* bytes, int32_t available, int32_t width, int32_t most,
                              int32_t* values) {
  FieldsConverted result{0, 0, 0, 0, FieldsEnd::all};
  while (result.count < most) {
    // The digits-and-blanks loop, over the whole fields that the bytes hold:
    // a draw line's fields all end here.
    if (width >= 1 && width <= kWidestPlainField) {
      const int32_t left = available - result.taken;
      int32_t count = most - result.count;
      // The division is rarely needed: the bytes most often hold every field asked for.
      if (static_cast<int64_t>(count) * width > left) count = left / width;
      const int32_t plain = addUpPlainFields(bytes + result.taken, width, count, values + result.count);
      result.count += plain;
      result.taken += plain * width;
      if (result.count == most) return result;
    }
    // The next field by every rule.
    FieldText text;
    text.length = 0;
    const ColumnsGathered gathered = gatherFieldColumns(bytes + result.taken, available - result.taken, width, text);
    if (!gathered.ended) {
      result.end = FieldsEnd::bytesEnded;
      return result;
    }
    const int32_t taken = gathered.taken;
    const IntegerRead converted = parseInteger(text);
    if (converted.error != 0) {
      result.error = converted.error;
      result.errorTaken = taken;
      result.end = FieldsEnd::error;
      return result;
    }
    result.taken += taken;
    values[result.count++] = converted.value;
    if (taken < width) {
      result.end = FieldsEnd::endedEarly;
      return result;
    }
  }
  return result;
}

}  // namespace recio
