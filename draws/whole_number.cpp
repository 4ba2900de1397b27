/*
 * Trims spaces and tabs, takes at most one sign, then adds up the digits, stopping at the largest
 * int64_t instead of overflowing. value is written only on success.
 */
#include "draws/whole_number.h"

#include <limits>
#include <string_view>


namespace draws {

bool readWholeNumber(const std::string& text, bool signedNumber, int64_t& value) {
  std::string_view digits = text;
  while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
  while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
  const bool negative = signedNumber && !digits.empty() && digits.front() == '-';
  if (signedNumber && !digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  if (digits.empty()) return false;
  constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
  int64_t read = 0;
  bool beyond = false;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    const int digit = c - '0';
    // Tested before multiplying: after 922337203685477580 a 7 still fits and an 8 does not. The
    // loop goes on, so a later letter is still refused.
    if (read > (kLargest - digit) / 10) beyond = true;
    if (!beyond) read = read * 10 + digit;
  }
  if (beyond) read = kLargest;
  value = negative ? -read : read;
  return true;
}

}  // namespace draws
