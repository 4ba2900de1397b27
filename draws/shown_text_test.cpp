#include "draws/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace draws {
namespace {

TEST(ShownText, ControlsEscapedAndLongTextCut) {
  struct Row {
    std::string text;
    std::string shown;
  };
  // The length given in the NUL row keeps the bytes from the NUL on, and the split literal keeps
  // 31 out of the \x9B escape.
  const Row rows[] = {
      {"Ball 1", "Ball 1"},
      {"Тираж", "Тираж"},
      {"6\033]0;owned\a\033[2J", "6\\x1B]0;owned\\x07\\x1B[2J"},
      {"a\tb\r\nc", "a\\tb\\r\\nc"},
      {"back\\slash", "back\\\\slash"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"\x7F", "\\x7F"},
      {"\xC2\x9B" "31m", "\\x9B31m"},  // the one-character CSI
      {"\xC8\xF0\xE0\xE6", "\\xC8\\xF0\\xE0\\xE6"},  // CP1251, not UTF-8
      {"\xE2\x82", "\\xE2\\x82"},                    // a cut sequence
      {std::string(41, 'x'), std::string(40, 'x') + "..."},
      {std::string(40, 'x'), std::string(40, 'x')},
  };
  for (const Row& row : rows) EXPECT_EQ(shownText(row.text), row.shown) << row.shown;
  // Characters are counted, not bytes.
  std::string russian;
  for (int at = 0; at < 41; ++at) russian += "ж";
  // Each ж takes two bytes, so 40 characters are 80 bytes.
  EXPECT_EQ(shownText(russian), russian.substr(0, 80) + "...");
}

// The bidirectional controls, which would reorder what follows on the screen,
// at both edges of each of their two ranges, and the characters just outside.
TEST(ShownText, BidirectionalControlsEscaped) {
  struct Row {
    std::string text;
    std::string shown;
  };
  const Row rows[] = {
      {"a\u202Ab", "a\\u202Ab"}, {"a\u202Eb", "a\\u202Eb"}, {"\u2066x\u2069", "\\u2066x\\u2069"},
      {"a\u2029b", "a\u2029b"}, {"a\u202Fb", "a\u202Fb"},  {"a\u2065b", "a\u2065b"},
      {"a\u206Ab", "a\u206Ab"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(shownText(row.text), row.shown) << row.shown;
    EXPECT_EQ(shownName(row.text), row.shown) << row.shown;
  }
}

// A name is shown whole, its backslashes as typed (a Windows path), its
// controls escaped; shown again it does not change.
TEST(ShownText, NamesAsTypedWithTheirControlsEscaped) {
  struct Row {
    std::string name;
    std::string shown;
  };
  const Row rows[] = {
      {"Z:\\tmp\\Tyraji.txt", "Z:\\tmp\\Tyraji.txt"},
      {"draws\033[2J.txt", "draws\\x1B[2J.txt"},
      {"txt.\u202Eexe", "txt.\\u202Eexe"},
      {std::string(300, 'n'), std::string(300, 'n')},
      {"Тиражи.txt", "Тиражи.txt"},
      {"", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(shownName(row.name), row.shown) << row.shown;
    EXPECT_EQ(shownName(shownName(row.name)), row.shown) << row.shown;
  }
}

// A proposed command's words, for each shell: plain where they can be, else
// quoted so that the shell hands the program the word itself.
TEST(ShownText, CommandWordsQuotedForTheirShell) {
  struct Row {
    std::string word;
    std::string posix;
    std::string cmd;
  };
  const Row rows[] = {
      {"results.csv", "results.csv", "results.csv"},
      {"Ball 1-Ball 6", "'Ball 1-Ball 6'", "\"Ball 1-Ball 6\""},
      {"Z:\\tmp\\draws.csv", "'Z:\\tmp\\draws.csv'", "Z:\\tmp\\draws.csv"},
      {"Z:\\my draws\\", "'Z:\\my draws\\'", "\"Z:\\my draws\\\\\""},
      {"C:\\a b\\c.csv", "'C:\\a b\\c.csv'", "\"C:\\a b\\c.csv\""},
      {"it's", "'it'\\''s'", "\"it's\""},
      {"a\"b", "'a\"b'", "\"a\\\"b\""},
      {"a\\\"b", "'a\\\"b'", "\"a\\\\\\\"b\""},
      {"a&b|c", "'a&b|c'", "\"a&b|c\""},
      {"Тиражи.txt", "'Тиражи.txt'", "Тиражи.txt"},
      {";", "';'", "\";\""},
      {"", "''", "\"\""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(commandWord(row.word, Shell::posix), row.posix) << row.word;
    EXPECT_EQ(commandWord(row.word, Shell::cmd), row.cmd) << row.word;
  }
}

TEST(ShownText, Utf8Told) {
  size_t badAt = 0;
  EXPECT_TRUE(isUtf8("Тираж, Ball", badAt));
  EXPECT_FALSE(isUtf8("ok,\xD2\xE8", badAt));
  // D2 needs a continuation byte and E8 is none, so the offset is that of D2, after three ASCII
  // bytes.
  EXPECT_EQ(badAt, 3u);
  EXPECT_FALSE(isUtf8("\xED\xA0\x80", badAt));  // a surrogate
}

}  // namespace
}  // namespace draws
