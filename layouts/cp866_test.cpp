/*
 * Checks how UTF-8 literals become code page 866 bytes, that configured texts pass through
 * untouched, and that + joins both kinds in order. Results are copied into std::string first, so a
 * comparison covers length and content together.
 */
#include "layouts/cp866.h"

#include <gtest/gtest.h>

#include <string>

namespace layouts {
namespace {

template <int32_t kCapacity>
std::string bytesOf(const TextBytes<kCapacity>& text) {
  // Copying by range rather than up to a NUL lets a stray zero byte show up as a difference.
  return std::string(text.begin(), text.end());
}

TEST(Cp866, LettersTakeTheirPlacesInTheCodePage) {
  struct Case {
    std::string converted;
    std::string expected;
  };
  // The empty row also shows that a literal's terminating NUL is not counted as text.
  const Case cases[] = {
      {bytesOf(cp866(u8"АБВГДЕЖЗИЙКЛМНОП")),
       "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"},
      {bytesOf(cp866(u8"РСТУФХЦЧШЩЪЫЬЭЮЯ")),
       "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F"},
      {bytesOf(cp866(u8"абвгдежзийклмноп")),
       "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF"},
      // The code page puts the line-drawing characters between п and р.
      {bytesOf(cp866(u8"рстуфхцчшщъыьэюя")),
       "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"},
      {bytesOf(cp866(u8"Ёё")), "\xF0\xF1"},
      {bytesOf(cp866(u8" \"Rezult.txt и др.\".")), " \"Rezult.txt \xA8 \xA4\xE0.\"."},
      {bytesOf(cp866(u8"~ 0-9 :-) \t")), "~ 0-9 :-) \t"},
      {bytesOf(cp866(u8"")), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.converted, c.expected);
}

TEST(Cp866, ConfiguredTextsKeepTheirBytes) {
  // Not converted, even where the bytes would be UTF-8.
  EXPECT_EQ(bytesOf(unchanged("caf\xC3\xA9.example")), "caf\xC3\xA9.example");
  EXPECT_EQ(bytesOf(unchanged("")), "");
}

TEST(Cp866, JoinedTextsFollowOneAnother) {
  // Being constexpr, the join must work while compiling, as the layouts need it.
  constexpr auto joined = cp866(u8"на сайте \"") + unchanged("a.b") + cp866(u8"\".");
  // 10 + 3 + 2: each Cyrillic letter counts once, though it takes two bytes in UTF-8.
  EXPECT_EQ(joined.length, 15);
  EXPECT_EQ(bytesOf(joined), "\xAD\xA0 \xE1\xA0\xA9\xE2\xA5 \"a.b\".");
}

}  // namespace
}  // namespace layouts
