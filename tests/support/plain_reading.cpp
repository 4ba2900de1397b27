#include "tests/support/plain_reading.h"

namespace plain_reading {

namespace {

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// The value of c as a digit of any base up to 36; 99 for what is no digit.
uint32_t digitOf(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'A' && c <= 'Z') return static_cast<uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'z') return static_cast<uint32_t>(c - 'a' + 10);
  return 99;
}

// The digits as a number of the base, or limit + 1 for any number above limit.
uint64_t numberOf(const std::string& digits, uint64_t base, uint64_t limit) {
  uint64_t number = 0;
  for (const char c : digits) {
    number = number * base + digitOf(c);
    if (number > limit) return limit + 1;
  }
  return number;
}

// Where the run of digits of the base that starts at from ends.
size_t endOfDigits(const std::string& text, size_t from, uint64_t base) {
  while (from < text.size() && digitOf(text[from]) < base) ++from;
  return from;
}

}  // namespace

Integer integerOf(const std::string& whole) {
  // A NUL ends the text.
  const std::string text = whole.substr(0, whole.find('\0'));
  size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) at = 1;

  const size_t decimalEnd = endOfDigits(text, at, 10);
  uint64_t magnitude = numberOf(text.substr(at, decimalEnd - at), 10, 2147483647u);
  if (magnitude > 2147483647u) return {0, kTooLarge};
  at = decimalEnd;

  if (at < text.size() && text[at] == '#') {
    const uint64_t base = magnitude == 0 ? 16 : magnitude;
    if (base < 2 || base > 36) return {0, kRadixOutOfRange};
    const size_t radixEnd = endOfDigits(text, at + 1, base);
    magnitude = numberOf(text.substr(at + 1, radixEnd - at - 1), base, 0xFFFFFFFFu);
    if (magnitude > 0xFFFFFFFFu) return {0, kTooLarge};
    at = radixEnd;
    if (at < text.size() && text[at] == '#') return {0, kSecondRadixMark};
  }
  if (at < text.size()) return {0, kNotAnInteger};

  // The sign comes last, on the 32 bits of the magnitude.
  uint32_t bits = static_cast<uint32_t>(magnitude);
  if (negative) bits = ~bits + 1;
  return {static_cast<int32_t>(bits), 0};
}

Fields fieldsOf(const std::string& record, const std::vector<int32_t>& skips, const std::vector<int32_t>& widths) {
  Fields fields{{}, 0};
  size_t at = 0;
  for (size_t field = 0; field < widths.size(); ++field) {
    // A skip never leaves the record: it stops at the line end.
    for (int32_t column = 0; column < skips[field] && at < record.size() && !isLineEnd(record[at]); ++column) ++at;
    std::string text;
    for (int32_t column = 0; column < widths[field] && at < record.size(); ++column) {
      const char c = record[at];
      if (isLineEnd(c)) break;  // not taken: every later field ends here too
      ++at;
      if (c == ',') break;  // taken, as the field's last column
      if (isBlankOrTab(c)) continue;
      if (c == '0' && text.empty()) continue;  // zeros before the value are not stored
      text += c;
    }
    const Integer read = integerOf(text);
    if (read.error != 0) {
      fields.error = read.error;
      return fields;
    }
    fields.values.push_back(read.value);
  }
  return fields;
}

namespace {

struct Stop {
  int32_t error;
};

// The bytes of a redirected keyboard: Ctrl-Z and NUL bytes that run to the end
// of the input are not data, and a last line without a line feed gets one.
struct Input {
  std::string bytes;
  size_t at = 0;

  explicit Input(std::string given) : bytes(std::move(given)) {
    while (!bytes.empty() && (bytes.back() == '\0' || bytes.back() == '\x1a')) bytes.pop_back();
    if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
  }
  char next() {
    if (at >= bytes.size()) throw Stop{kEndOfFile};
    return bytes[at++];
  }
  // The rest of the record the byte last taken belongs to, through its line feed.
  void skipRecordFrom() {
    --at;
    while (next() != '\n') {
    }
  }
};

enum class Separator { blank, comma, slash };

int32_t valueOf(const std::string& text) {
  const Integer read = integerOf(text);
  if (read.error != 0) throw Stop{read.error};
  return read.value;
}

// A quoted text or a parenthesised pair, read to its end (a quote doubled
// stands inside the text), then refused.
[[noreturn]] void refuseQuoted(Input& input, char opener) {
  if (opener == '(') {
    while (input.next() != ')') {
    }
  } else {
    for (;;) {
      while (input.next() != '\'') {
      }
      if (input.next() != '\'') break;
    }
  }
  throw Stop{kQuotedValue};
}

}  // namespace

FreeForm freeFormOf(const std::string& given, std::vector<int32_t> targets) {
  Input input(given);
  Separator last = Separator::comma;
  uint32_t repeatLeft = 0;
  std::string text;
  bool lineSkipped = false;  // the value's line end has skipped its line already
  bool listEnded = false;
  try {
    for (int32_t& target : targets) {
      if (repeatLeft > 0) {
        --repeatLeft;
        if (!text.empty()) target = valueOf(text);
        continue;
      }
      if (listEnded) continue;
      lineSkipped = false;
      text.clear();
      // Before the value: blanks, empty lines, and a comma that belongs to the
      // blank separator before it.
      char c = input.next();
      for (;; c = input.next()) {
        if (isBlankOrTab(c)) continue;
        if (isLineEnd(c)) {
          input.skipRecordFrom();
          continue;
        }
        if (c == ',' && last == Separator::blank) {
          last = Separator::comma;
          continue;
        }
        break;
      }
      // The value, up to its separator.
      for (;; c = input.next()) {
        if (isBlankOrTab(c)) {
          last = Separator::blank;
          break;
        }
        if (c == ',') {
          last = Separator::comma;
          break;
        }
        if (c == '/') {
          last = Separator::slash;
          listEnded = true;
          break;
        }
        if (isLineEnd(c)) {
          // Also after r* with nothing behind it: the null value's line is
          // over all the same, and the end of the statement skips no other.
          input.skipRecordFrom();
          lineSkipped = true;
          last = Separator::blank;
          break;
        }
        if (c == '*') {
          const uint32_t count = static_cast<uint32_t>(valueOf(text)) % 65536;
          if (count == 0) throw Stop{kZeroRepeat};
          if (repeatLeft != 0) throw Stop{kSecondRepeat};
          repeatLeft = count - 1;
          text.clear();
          continue;
        }
        if (text.empty() && (c == '\'' || c == '(')) refuseQuoted(input, c);
        text += c;
      }
      if (!text.empty()) target = valueOf(text);
    }
    if (!lineSkipped) {
      // The rest of the line after the last value is not read.
      while (input.next() != '\n') {
      }
    }
  } catch (const Stop& stop) {
    return {targets, stop.error, input.at};
  }
  return {targets, 0, input.at};
}

}  // namespace plain_reading
