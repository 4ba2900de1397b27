// Typed lines on a real console: the test starts itself again on a pseudo
// console, types keys into it, and the copy reads the lines as the program does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/win32/pseudo_console.h"
#include "platform/win32/scratch_folder.h"
#include "platform/win32/system.h"

namespace platform {
namespace {

constexpr char kTypedLines[] = "typed lines";
constexpr char kCapacitiesVariable[] = "LOTTERY_TYPED_LINE_CAPACITIES";
constexpr char kResultVariable[] = "LOTTERY_TYPED_LINE_RESULT";

// The copy started on the pseudo console does its part before the tests would
// start and ends there: it reads typed lines with the capacities given, one
// after the other, and writes to the result file whether its console is a
// character device, then each line read as its length in one byte and its bytes.
struct TypedLineReader {
  TypedLineReader() {
    const char* role = std::getenv(kOnPseudoConsoleVariable);
    if (role == nullptr || std::strcmp(role, kTypedLines) != 0) return;
    const HANDLE console = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    std::string lines(1, isCharacterDevice(handleOf(console)) ? '1' : '0');
    for (const char* at = std::getenv(kCapacitiesVariable); *at != '\0';) {
      char* next = nullptr;
      const long capacity = std::strtol(at, &next, 10);
      uint8_t bytes[255];
      const ReadResult got = readTypedLine(handleOf(console), bytes, static_cast<int32_t>(capacity));
      if (got.failure != Failure::none) break;
      lines += static_cast<char>(got.count);
      lines.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(got.count));
      at = *next == ',' ? next + 1 : next;
    }
    const HANDLE file = CreateFileA(std::getenv(kResultVariable), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD put = 0;
    WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &put, nullptr);
    CloseHandle(file);
    ExitProcess(0);
  }
};
const TypedLineReader typedLineReader;

TEST(ConsoleTest, OneTypedLineEndsInCarriageReturnAndLineFeed) {
  if (!PseudoConsoleCalls().available()) GTEST_SKIP() << "no pseudo console on this system";
  // The lines are typed ahead and read one after the other: what a read leaves
  // of a line comes with the next one.
  const struct {
    const char* keys;  // Enter is a carriage return
    int capacity;
    const char* expected;
  } cases[] = {
      {"12\r", 132, "12\r\n"},
      {"\r", 132, "\r\n"},
      {"abcdef\r", 8, "abcdef\r\n"},      // text fills all but the two bytes of the line end
      {"abcdefg\r", 8, "abcdefg\r"},       // one byte short: full, with no line end,
      {"", 8, "\n"},                        // which comes next
      {"abcdefghij\r", 8, "abcdefgh"},      // longer: its first eight bytes,
      {"", 132, "ij\r\n"},                 // then the rest
      {"\x1a\r", 132, ""},                  // Ctrl-Z on an empty line: the end of the input
      {"\x1a" "12\r", 132, ""},             // and as the first key of a line
      {"12\x1a\r", 132, "12\x1a\r\n"},    // later in a line it is a character like any other
  };
  std::string keys;
  std::string capacities;
  std::string expected = "1";  // the console is a character device
  for (const auto& row : cases) {
    keys += row.keys;
    if (!capacities.empty()) capacities += ',';
    capacities += std::to_string(row.capacity);
    expected += static_cast<char>(std::strlen(row.expected));
    expected += row.expected;
  }
  ScratchFolder folder;
  const std::string failure = runSelfOnPseudoConsole({{kOnPseudoConsoleVariable, kTypedLines},
                                                      {kCapacitiesVariable, capacities},
                                                      {kResultVariable, folder.file("lines")}},
                                                     keys);
  ASSERT_EQ(failure, "");
  EXPECT_EQ(visible(folder.read("lines")), visible(expected));
}

TEST(ConsoleTest, OnlyAConsoleIsACharacterDevice) {
  const HANDLE none = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_FALSE(isCharacterDevice(handleOf(none)));
  CloseHandle(none);
  HANDLE reader, writer;
  ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
  EXPECT_FALSE(isCharacterDevice(handleOf(reader)));
  EXPECT_FALSE(isCharacterDevice(handleOf(writer)));
  CloseHandle(reader);
  CloseHandle(writer);
  ScratchFolder folder;
  folder.write("file.txt", "x");
  const HANDLE file = CreateFileA(folder.file("file.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
  EXPECT_FALSE(isCharacterDevice(handleOf(file)));
  CloseHandle(file);
}

}  // namespace
}  // namespace platform
