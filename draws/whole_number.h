// A whole number as a user types it in an option: one reading for every count
// of the command line, so that `--draws 010` is the 10 that `--numbers 010` is.
#pragma once

#include <cstdint>
#include <string>

namespace draws {

// Decimal digits, with a sign before them where signed is true, blanks around
// them aside. A leading zero is no octal, and no 0x, exponent, point or digit
// separator is taken. A number beyond the range of value is read as the end of
// the range it passes, so that a message can still say it is too large or too
// small (and show it as typed).
bool readWholeNumber(const std::string& text, bool signedNumber, int64_t& value);

}  // namespace draws
