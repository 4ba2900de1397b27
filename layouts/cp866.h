// Texts of the layouts as code page 866 bytes, converted from UTF-8 while
// compiling so that the Russian texts stay readable in the source. Only ASCII and
// the Cyrillic letters А-Я, а-я, Ё and ё have a place in the code page; any other
// character stops the build.
#pragma once

#include <cstdint>

namespace layouts {

// A text of at most kCapacity bytes, ready to be stored in a layout.
template <int32_t kCapacity>
struct TextBytes {
  uint8_t bytes[kCapacity > 0 ? kCapacity : 1] = {};
  int32_t length = 0;

  constexpr const uint8_t* begin() const { return bytes; }
  constexpr const uint8_t* end() const { return bytes + length; }
};

// Deliberately not constexpr: reaching it while a text is converted ends the
// compilation, and the compiler names it in its message.
void characterOutsideCodePage866();

namespace cp866Detail {

constexpr char32_t kCapitalA = U'\u0410';  // А, first of the capital letters
constexpr char32_t kSmallEr = U'\u0440';   // р, where the code page leaves a gap
constexpr char32_t kSmallYa = U'\u044F';   // я
constexpr char32_t kCapitalYo = U'\u0401';
constexpr char32_t kSmallYo = U'\u0451';

constexpr uint8_t kCapitalACode = 0x80;  // А-Я and а-п follow one another
constexpr uint8_t kSmallErCode = 0xE0;   // р-я
constexpr uint8_t kCapitalYoCode = 0xF0;
constexpr uint8_t kSmallYoCode = 0xF1;

constexpr uint8_t codeOf(char32_t letter) {
  if (letter < 0x80) return static_cast<uint8_t>(letter);
  if (letter == kCapitalYo) return kCapitalYoCode;
  if (letter == kSmallYo) return kSmallYoCode;
  if (letter >= kCapitalA && letter < kSmallEr) {
    return static_cast<uint8_t>(kCapitalACode + (letter - kCapitalA));
  }
  if (letter >= kSmallEr && letter <= kSmallYa) {
    return static_cast<uint8_t>(kSmallErCode + (letter - kSmallEr));
  }
  characterOutsideCodePage866();
  return 0;
}

}  // namespace cp866Detail

// The UTF-8 text (a u8 string literal) in code page 866.
template <int32_t kSize>
constexpr TextBytes<kSize - 1> cp866(const char8_t (&utf8)[kSize]) {
  TextBytes<kSize - 1> text;
  // The literal's closing NUL is not part of the text.
  const int32_t end = kSize - 1;
  int32_t at = 0;
  while (at < end) {
    const uint8_t lead = static_cast<uint8_t>(utf8[at]);
    char32_t letter = lead;
    if (lead >= 0x80) {
      // Every character the code page holds beyond ASCII takes two bytes in UTF-8.
      if ((lead & 0xE0) != 0xC0 || at + 1 >= end) characterOutsideCodePage866();
      const uint8_t trail = static_cast<uint8_t>(utf8[at + 1]);
      if ((trail & 0xC0) != 0x80) characterOutsideCodePage866();
      letter = char32_t(lead & 0x1F) << 6 | char32_t(trail & 0x3F);
      at += 2;
    } else {
      at += 1;
    }
    text.bytes[text.length++] = cp866Detail::codeOf(letter);
  }
  return text;
}

// The bytes of a string literal exactly as they stand, for texts that are
// configured and written unchanged.
template <int32_t kSize>
constexpr TextBytes<kSize - 1> unchanged(const char (&bytes)[kSize]) {
  TextBytes<kSize - 1> text;
  for (int32_t at = 0; at < kSize - 1; ++at) {
    text.bytes[text.length++] = static_cast<uint8_t>(bytes[at]);
  }
  return text;
}

// One text after the other.
template <int32_t kFirst, int32_t kSecond>
constexpr TextBytes<kFirst + kSecond> operator+(const TextBytes<kFirst>& first,
                                                const TextBytes<kSecond>& second) {
  TextBytes<kFirst + kSecond> text;
  for (const uint8_t byte : first) text.bytes[text.length++] = byte;
  for (const uint8_t byte : second) text.bytes[text.length++] = byte;
  return text;
}

}  // namespace layouts
