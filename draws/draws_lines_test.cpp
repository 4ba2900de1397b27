// The draws file cut into lines as the record reader cuts it: each line's
// number, its data, whether it is blank, and a CR inside it; a last line
// without LF, and the Ctrl-Z / NUL filler at the very end of the file.
#include "draws/draws_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace draws {
namespace {

// A line as the handler saw it: "number:data|" with B for blank and C for a
// stray CR after the data, e.g. "2:12 34|B".
std::string lineText(const DrawsLine& line) {
  const auto shown = line.dataLength < line.kept ? line.dataLength : line.kept;
  std::string text = std::to_string(line.number) + ":" +
                     std::string(reinterpret_cast<const char*>(line.bytes), static_cast<size_t>(shown)) + "|";
  if (line.blank) text += "B";
  if (line.strayReturn) text += "C";
  // The byte after the data, where the kept bytes reach it, ends a field's gathering.
  if (line.dataLength <= line.kept) {
    const uint8_t after = line.bytes[line.dataLength];
    if (after != '\r' && after != '\n') text += "!";
  }
  return text;
}

bool collect(void* context, const DrawsLine& line) {
  static_cast<std::vector<std::string>*>(context)->push_back(lineText(line));
  return true;
}

std::vector<std::string> linesOf(const std::string& bytes) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return {"no temporary file"};
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);
  std::vector<std::string> lines;
  const ReadOutcome outcome = readDrawsLines(file, collect, &lines);
  std::fclose(file);
  if (outcome.readFailed) lines.push_back("read failed");
  return lines;
}

TEST(DrawsLines, CutsAsTheRecordReaderCuts) {
  using std::string_literals::operator""s;
  struct Row {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::vector<Row> rows = {
      {"CR LF lines", "20 80\r\n   1  0102\r\n", {"1:20 80|", "2:   1  0102|"}},
      {"LF lines", "a\nb\n", {"1:a|", "2:b|"}},
      {"a last line without LF", "a\nb", {"1:a|", "2:b|"}},
      {"blank lines", "\r\n \t\r\nx\n", {"1:|B", "2: \t|B", "3:x|"}},
      {"a CR inside a line", "12\r34\r\n", {"1:12|C"}},
      {"CRs alone after the data", "12\r\r\r\n", {"1:12|"}},
      {"nothing", "", {}},
      // Ctrl-Z and NUL at the very end of the file are filler, not a line.
      {"filler after the last LF", "a\n\x1a\x1a", {"1:a|"}},
      {"filler ending a last line", "a\nb\x1a\0\x1a"s, {"1:a|", "2:b|"}},
      {"a file of filler alone", "\x1a\0"s, {}},
      // Within the file they are data like any other byte.
      {"filler inside a line", "a\x1a" "b\n"s, {"1:a\x1a" "b|"}},
      {"filler lines before data", "\x1a\n\0\nx"s, {"1:\x1a|", "2:\0|"s, "3:x|"}},
  };
  for (const Row& row : rows) EXPECT_EQ(linesOf(row.bytes), row.lines) << row.what;
}

// A line that runs over the end of a block is handed out as one line, its
// start kept, whatever the blocks it runs over; the lines after it follow.
TEST(DrawsLines, ALineOverBlockEndsIsOneLine) {
  const std::string longLine = "   7  " + std::string(3 * 1024 * 1024, '5');
  const std::string bytes = "20 80\r\n" + longLine + "\r\n   8  01\r\n" + std::string(1024 * 1024 - 3, 'x');
  const std::vector<std::string> lines = linesOf(bytes);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "1:20 80|");
  EXPECT_EQ(lines[1], "2:" + longLine.substr(0, kKeptLineStart) + "|");
  EXPECT_EQ(lines[2], "3:   8  01|");
  EXPECT_EQ(lines[3], "4:" + std::string(kKeptLineStart, 'x') + "|");
}

}  // namespace
}  // namespace draws
