// Editing of output values into field texts: integers, and single-precision
// reals in fixed-point form. Nothing here allocates; texts live in the records
// returned.
#pragma once

#include <cstdint>

namespace recio {

// A minus sign and ten digits at most.
constexpr int32_t kIntegerTextSize = 11;

struct IntegerText {
  char text[kIntegerTextSize];
  int32_t length;
};

// A minus sign for a negative value, then the digits without leading zeros.
IntegerText editInteger(int32_t value);

// Significant digits kept for a single-precision value before the cut to the
// field's decimals, and the most the exact decimal form is rounded to first.
constexpr int32_t kSingleDigits = 7;
constexpr int32_t kDecimalFormDigits = 16;

// A fixed-point text, held as its parts, since its length grows with the number
// of decimals: sign, the digits before the point, the point, the digits after it.
struct FixedPointText {
  bool finite;        // false: not a number or infinite; such a value has no text
  bool negative;
  char digits[kDecimalFormDigits + 1];  // the kept significant digits, at most 17 after a carry
  int32_t digitCount;
  int32_t exponent;   // the number of digits before the point (0 or less: none)
  int32_t decimals;
  int32_t length;     // characters of the whole text
};

FixedPointText editFixedPoint(float value, int32_t decimals);

// The character at index (0 to length - 1) of the text.
char fixedPointCharAt(const FixedPointText& text, int32_t index);

}  // namespace recio
