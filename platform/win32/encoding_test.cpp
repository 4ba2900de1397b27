// The code pages behind the encodings' names: text made UTF-8, and the place
// of the first byte that is not text, as the iconv-based conversion tells it.
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(Win32Encoding, NamesAsIconvKnowsThem) {
  for (const char* name : {"UTF-8", "utf-8", "CP1251", "cp1251", "WINDOWS-1251", "CP866", "IBM866", "ISO-8859-1",
                           "LATIN1", "WINDOWS-1252", "KOI8-R", "ASCII"}) {
    EXPECT_TRUE(knowsEncoding(name)) << name;
  }
  for (const char* name : {"", "CP", "CP12x", "NO-SUCH-ENCODING", "UTF-7", "CP65000", "ISO-2022-JP", "CP50220"}) {
    EXPECT_FALSE(knowsEncoding(name)) << name;
  }
}

TEST(Win32Encoding, TextMadeUtf8UpToTheFirstByteThatIsNone) {
  struct Row {
    const char* name;
    std::string text;
    size_t converted;
    std::string utf8;
  };
  const Row rows[] = {
      {"CP1251", "\xD2\xE8\xF0\xE0\xE6", 5, "Тираж"},
      {"CP866", "\x92\xA8\xE0\xA0\xA6", 5, "Тираж"},
      {"KOI8-R", "\xF4\xC9\xD2\xC1\xD6", 5, "Тираж"},
      {"ISO-8859-1", "Caf\xE9", 4, "Café"},
      {"WINDOWS-1252", "\x80 5", 3, "€ 5"},
      {"UTF-8", "Тираж 1", 12, "Тираж 1"},
      // A byte that cannot start a character, and one that breaks a sequence.
      {"UTF-8", "12\xFF" "34", 2, "12"},
      {"UTF-8", "ab\xD0" "c", 2, "ab"},
      // A sequence cut by the end of the input is not converted.
      {"UTF-8", "ab\xD0", 2, "ab"},
      {"UTF-8", "", 0, ""},
      {"NO-SUCH-ENCODING", "abc", 0, ""},
      // UTF-16: the mark gives the order and is left out; without one, big-endian.
      {"UTF-16", std::string("\xFF\xFE" "5\0,\0\x22\x04", 8), 8, "5,Т"},
      {"UTF-16", std::string("\xFE\xFF\0" "5\x04\x22", 6), 6, "5Т"},
      {"UTF-16", std::string("\0" "5\0" "6", 4), 4, "56"},
      {"UTF-16LE", std::string("5\0" "6\0" "7", 5), 4, "56"},
      {"UTF-16BE", std::string("\xD8\x3D\xDE\x00", 4), 4, "\xF0\x9F\x98\x80"},
      // A surrogate out of its pair is not text.
      {"UTF-16LE", std::string("5\0\x00\xDC" "6\0", 6), 2, "5"},
  };
  for (const Row& row : rows) {
    std::string out = "before:";
    EXPECT_EQ(convertToUtf8(row.name, row.text.data(), row.text.size(), out), row.converted) << row.name;
    EXPECT_EQ(out, "before:" + row.utf8) << row.name;
  }
}

// A long text is converted in pieces; a character across the end of a piece
// is converted whole, and a bad byte far in is found where it is.
TEST(Win32Encoding, PiecesOfALongTextJoinWithoutALoss) {
  std::string text(70000, 'a');
  text += "Тираж";  // two-byte characters after the first piece's end
  for (int at = 0; at < 40000; ++at) text += "ё";
  std::string out;
  EXPECT_EQ(convertToUtf8("UTF-8", text.data(), text.size(), out), text.size());
  EXPECT_EQ(out, text);
  text += '\xFF';
  text += "tail";
  out.clear();
  EXPECT_EQ(convertToUtf8("UTF-8", text.data(), text.size(), out), text.size() - 5);
}

}  // namespace
}  // namespace platform
