#include "recio/editing.h"

#include <bit>
#include <cstdint>

namespace recio {

IntegerText editInteger(int32_t value) {
  IntegerText edited{};
  // The magnitude as unsigned, so that the most negative value has one too.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char reversed[kIntegerTextSize];
  int32_t count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) edited.text[edited.length++] = '-';
  while (count > 0) edited.text[edited.length++] = reversed[--count];
  return edited;
}

namespace {

// The exact decimal value of a float has at most 112 significant digits (the
// 24-bit significand times 5 to the 149th for the smallest subnormal).
constexpr int32_t kExactDigits = 120;

// Decimal digits, most significant first, with |v| = 0.digits x 10^exponent.
struct DecimalForm {
  uint8_t digits[kExactDigits];
  int32_t count;
  int32_t exponent;
};

// Multiplies the little-endian decimal number by a factor below 2^32. The carry
// never exceeds the factor, so digit x factor + carry stays below 2^36.
void multiplyDigits(uint8_t* littleEndian, int32_t& count, uint64_t factor) {
  uint64_t carry = 0;
  for (int32_t at = 0; at < count; ++at) {
    const uint64_t product = littleEndian[at] * factor + carry;
    littleEndian[at] = static_cast<uint8_t>(product % 10);
    carry = product / 10;
  }
  while (carry != 0) {
    littleEndian[count++] = static_cast<uint8_t>(carry % 10);
    carry /= 10;
  }
}

// The exact value of a finite, non-zero float as m x 2^q, turned into decimal:
// for q < 0, m x 5^-q scaled by 10^q.
DecimalForm exactDecimal(uint32_t significand, int32_t binaryExponent) {
  while ((significand & 1) == 0 && binaryExponent < 0) {
    significand >>= 1;
    ++binaryExponent;
  }
  uint8_t littleEndian[kExactDigits];
  int32_t count = 0;
  do {
    littleEndian[count++] = static_cast<uint8_t>(significand % 10);
    significand /= 10;
  } while (significand != 0);
  // By 2^q or 5^-q in as few passes as the factor allows: 2^31 and 5^13 are the
  // largest powers below 2^32.
  for (int32_t left = binaryExponent; left > 0; left -= 31) {
    multiplyDigits(littleEndian, count, uint64_t{1} << (left < 31 ? left : 31));
  }
  for (int32_t left = -binaryExponent; left > 0; left -= 13) {
    uint64_t factor = 1;
    for (int32_t power = 0; power < (left < 13 ? left : 13); ++power) factor *= 5;
    multiplyDigits(littleEndian, count, factor);
  }

  DecimalForm form{};
  form.count = count;
  form.exponent = count + (binaryExponent < 0 ? binaryExponent : 0);
  for (int32_t at = 0; at < count; ++at) form.digits[at] = littleEndian[count - 1 - at];
  return form;
}

// Keeps the first kept digits; rounds up by one unit of the last kept digit when
// roundUp. A carry out of the first digit makes the form 1 with the exponent one
// higher. Returns true when that carry happened.
bool cutDigits(uint8_t* digits, int32_t& count, int32_t kept, bool roundUp) {
  count = kept;
  if (!roundUp) return false;
  for (int32_t at = kept - 1; at >= 0; --at) {
    if (digits[at] < 9) {
      ++digits[at];
      return false;
    }
    digits[at] = 0;
  }
  return true;
}

void dropTrailingZeros(const uint8_t* digits, int32_t& count) {
  while (count > 1 && digits[count - 1] == 0) --count;
}

}  // namespace

FixedPointText editFixedPoint(float value, int32_t decimals) {
  FixedPointText edited{};
  const int64_t d = decimals > 0 ? decimals : 0;
  edited.decimals = static_cast<int32_t>(d);

  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t biasedExponent = bits >> 23 & 0xFF;
  const uint32_t fraction = bits & 0x7FFFFF;
  if (biasedExponent == 0xFF) {
    edited.finite = false;
    return edited;
  }
  edited.finite = true;

  // The exact decimal value, rounded to 16 significant digits before the
  // field's own rounding, so that a value lying just below a rounding edge
  // is rounded as the reports of the past rounded it.
  DecimalForm form{};
  const bool zero = biasedExponent == 0 && fraction == 0;
  if (zero) {
    form.count = 1;
    form.digits[0] = 0;
    form.exponent = 0;
  } else {
    const uint32_t significand = biasedExponent == 0 ? fraction : fraction | 0x800000;
    const int32_t binaryExponent = biasedExponent == 0 ? -149 : static_cast<int32_t>(biasedExponent) - 150;
    form = exactDecimal(significand, binaryExponent);
    if (form.count > kDecimalFormDigits) {
      const bool roundUp = form.digits[kDecimalFormDigits] >= 5;
      if (cutDigits(form.digits, form.count, kDecimalFormDigits, roundUp)) {
        form.digits[0] = 1;
        form.count = 1;
        ++form.exponent;
      }
    }
    dropTrailingZeros(form.digits, form.count);
  }
  bool negative = (bits >> 31) != 0 && !zero;
  int64_t e = form.exponent;

  // Below the last decimal shown: zero, without its sign, so that no -0.0 is written.
  if (e < -d) {
    negative = false;
    form.count = 0;
    e = 0;
  } else {
    // The digits to show, at most as many as single precision carries; the rest
    // of the field is zeros rather than digits the float does not hold.
    int64_t shown = e + d;
    const int32_t kept = static_cast<int32_t>(shown < kSingleDigits ? shown : kSingleDigits);
    if (form.count > kept) {
      const bool roundUp = form.digits[kept] >= 5;
      if (!roundUp) {
        form.count = kept;
        bool allZero = true;
        for (int32_t at = 0; at < kept; ++at) allZero = allZero && form.digits[at] == 0;
        if (allZero) negative = false;
      } else if (kept == 0) {
        form.digits[0] = 1;
        form.count = 1;
        ++e;
      } else if (cutDigits(form.digits, form.count, kept, true)) {
        form.digits[0] = 1;
        for (int32_t at = 1; at <= kept; ++at) form.digits[at] = 0;
        form.count = kept + 1;
        ++e;
      }
    }
  }

  edited.negative = negative;
  edited.digitCount = form.count;
  for (int32_t at = 0; at < form.count; ++at) edited.digits[at] = static_cast<char>('0' + form.digits[at]);
  edited.exponent = static_cast<int32_t>(e);
  // The field's length: sign, digits before the point (a lone 0 only with no
  // decimals at all), the point, then exactly d digits.
  const int64_t lead = e > 0 ? e : (e == 0 && d == 0 ? 1 : 0);
  const int64_t length = (negative ? 1 : 0) + lead + 1 + d;
  edited.length = length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
  return edited;
}

char fixedPointCharAt(const FixedPointText& text, int32_t index) {
  const auto digitAt = [&text](int64_t at) { return at < text.digitCount ? text.digits[at] : '0'; };
  int64_t at = index;
  if (text.negative) {
    if (at == 0) return '-';
    --at;
  }
  const int64_t e = text.exponent;
  if (e > 0) {
    if (at < e) return digitAt(at);
    at -= e;
  } else if (e == 0 && text.decimals == 0) {
    if (at == 0) return '0';
    --at;
  }
  if (at == 0) return '.';
  --at;
  if (e < 0) return at < -e ? '0' : digitAt(at + e);
  return digitAt(e + at);
}

}  // namespace recio
