// A plain reading of the rules by which integers are read: a field of the draws
// file, a value typed free-form, and the conversion of the text gathered for
// either. It is written from the rules alone, one character at a time, with
// nothing of the program's own converter called or copied: slow, short and
// obvious. The tests and a fuzz target set the program's readings beside it on
// random input, so that a faster reading that changes a rule is caught.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plain_reading {

// Run-time error numbers, written out here as the rules give them.
constexpr int32_t kTooLarge = 6100;
constexpr int32_t kNotAnInteger = 6101;
constexpr int32_t kSecondRadixMark = 6302;
constexpr int32_t kRadixOutOfRange = 6303;
constexpr int32_t kEndOfFile = 6501;
constexpr int32_t kZeroRepeat = 6502;
constexpr int32_t kSecondRepeat = 6503;
constexpr int32_t kQuotedValue = 6504;

struct Integer {
  int32_t value;
  int32_t error;  // 0: the text converts to value
};

// A gathered text converted: an optional sign, decimal digits, a radix form
// base#digits, and a NUL as the end of the text.
Integer integerOf(const std::string& text);

// The fields of one record read with a list of field widths, each after the
// columns skipped before it (skips[i] before widths[i]): the record's data
// followed by its line end. Every value up to the first error; error 0 when
// every field converts.
struct Fields {
  std::vector<int32_t> values;
  int32_t error;
};
Fields fieldsOf(const std::string& record, const std::vector<int32_t>& skips, const std::vector<int32_t>& widths);

// One free-form input statement over the whole input (what a redirected
// keyboard delivers, with no Ctrl-Z in it) with targets that hold their values
// before it: their values after it, or the error that ends it; and where the
// next statement on the same input would start.
struct FreeForm {
  std::vector<int32_t> targets;
  int32_t error;
  size_t next;
};
FreeForm freeFormOf(const std::string& input, std::vector<int32_t> targets);

}  // namespace plain_reading
