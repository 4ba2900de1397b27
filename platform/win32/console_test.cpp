// Typed lines on a real console: the test starts itself again on a pseudo
// console, types keys into it, and the copy reads the lines as the program does.
#define NTDDI_VERSION 0x0A000006
#define _WIN32_WINNT 0x0A00

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/win32/system.h"

namespace platform {
namespace {

constexpr char kResultVariable[] = "LOTTERY_TYPED_LINE_RESULT";
constexpr char kCapacitiesVariable[] = "LOTTERY_TYPED_LINE_CAPACITIES";

// The copy started on the pseudo console does its part before the tests would
// start and ends there: it reads typed lines with the capacities given, one
// after the other, and writes to the result file whether its console is a
// character device, then each line read as its length in one byte and its bytes.
struct TypedLineReader {
  TypedLineReader() {
    const char* result = std::getenv(kResultVariable);
    const char* capacities = std::getenv(kCapacitiesVariable);
    if (result == nullptr || capacities == nullptr) return;
    const HANDLE console = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    std::string lines(1, isCharacterDevice(handleOf(console)) ? '1' : '0');
    for (const char* at = capacities; *at != '\0';) {
      char* next = nullptr;
      const long capacity = std::strtol(at, &next, 10);
      uint8_t bytes[255];
      const ReadResult got = readTypedLine(handleOf(console), bytes, static_cast<int32_t>(capacity));
      if (got.failure != Failure::none) break;
      lines += static_cast<char>(got.count);
      lines.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(got.count));
      at = *next == ',' ? next + 1 : next;
    }
    const HANDLE file = CreateFileA(result, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD put = 0;
    WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &put, nullptr);
    CloseHandle(file);
    ExitProcess(0);
  }
};
const TypedLineReader typedLineReader;

using CreatePseudoConsoleCall = HRESULT(WINAPI*)(COORD, HANDLE, HANDLE, DWORD, HPCON*);
using ClosePseudoConsoleCall = void(WINAPI*)(HPCON);

struct PseudoConsoleCalls {
  CreatePseudoConsoleCall create = nullptr;
  ClosePseudoConsoleCall close = nullptr;
  PseudoConsoleCalls() {
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    create = reinterpret_cast<CreatePseudoConsoleCall>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "CreatePseudoConsole")));
    close = reinterpret_cast<ClosePseudoConsoleCall>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "ClosePseudoConsole")));
  }
};

// Bytes with every control byte shown by its hexadecimal value, for messages.
std::string visible(const std::string& bytes) {
  std::string shown;
  for (const unsigned char byte : bytes) {
    if (byte >= 0x20 && byte < 0x7F) {
      shown += static_cast<char>(byte);
    } else {
      const char digits[] = "0123456789ABCDEF";
      shown.push_back('<');
      shown.push_back(digits[byte >> 4]);
      shown.push_back(digits[byte & 15]);
      shown.push_back('>');
    }
  }
  return shown;
}

std::string resultPath() {
  char temporary[MAX_PATH];
  GetTempPathA(MAX_PATH, temporary);
  return std::string(temporary) + "lottery-digits-typed-line-" + std::to_string(GetCurrentProcessId());
}

// Starts this test program again on a new pseudo console, types the keys and
// returns what the copy wrote to the result file ("" when it wrote nothing).
std::string typeOnPseudoConsole(const PseudoConsoleCalls& calls, const std::string& keys,
                                const std::string& capacities) {
  HANDLE inputRead, inputWrite, outputRead, outputWrite;
  if (!CreatePipe(&inputRead, &inputWrite, nullptr, 0) || !CreatePipe(&outputRead, &outputWrite, nullptr, 0)) {
    return "no pipes";
  }
  HPCON console = nullptr;
  if (calls.create(COORD{80, 25}, inputRead, outputWrite, 0, &console) != S_OK) return "no pseudo console";
  CloseHandle(inputRead);
  CloseHandle(outputWrite);
  // What the console shows is read away so that it never waits on a full pipe,
  // until the console has gone, which is not waited for: a console host may take
  // its time to end.
  std::thread([outputRead] {
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(outputRead, chunk, sizeof chunk, &got, nullptr) && got > 0) {
    }
    CloseHandle(outputRead);
  }).detach();

  const std::string result = resultPath();
  DeleteFileA(result.c_str());
  SetEnvironmentVariableA(kResultVariable, result.c_str());
  SetEnvironmentVariableA(kCapacitiesVariable, capacities.c_str());
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::string attributeSpace(size, '\0');
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeSpace.data());
  InitializeProcThreadAttributeList(attributes, 1, 0, &size);
  UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, console, sizeof console, nullptr,
                            nullptr);
  STARTUPINFOEXA startup = {};
  startup.StartupInfo.cb = sizeof startup;
  startup.lpAttributeList = attributes;
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string commandLine = std::string("\"") + self + "\"";
  PROCESS_INFORMATION process = {};
  const BOOL started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                      EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo,
                                      &process);
  SetEnvironmentVariableA(kResultVariable, nullptr);
  SetEnvironmentVariableA(kCapacitiesVariable, nullptr);
  DeleteProcThreadAttributeList(attributes);

  std::string read = started ? "" : "not started";
  if (started) {
    DWORD put = 0;
    WriteFile(inputWrite, keys.data(), static_cast<DWORD>(keys.size()), &put, nullptr);
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) {
      TerminateProcess(process.hProcess, 1);
      read = "the lines were not read in time";
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  calls.close(console);
  CloseHandle(inputWrite);
  if (read.empty()) {
    const HANDLE file = CreateFileA(result.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    char chunk[512];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) read.append(chunk, got);
    CloseHandle(file);
    DeleteFileA(result.c_str());
  }
  return read;
}

TEST(ConsoleTest, OneTypedLineEndsInCarriageReturnAndLineFeed) {
  const PseudoConsoleCalls calls;
  if (calls.create == nullptr || calls.close == nullptr) GTEST_SKIP() << "no pseudo console on this system";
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
    expected += static_cast<char>(std::string(row.expected).size());
    expected += row.expected;
  }
  EXPECT_EQ(visible(typeOnPseudoConsole(calls, keys, capacities)), visible(expected));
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
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const HANDLE file = CreateFileA(self, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_FALSE(isCharacterDevice(handleOf(file)));
  CloseHandle(file);
}

}  // namespace
}  // namespace platform
