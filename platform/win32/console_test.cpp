// The typed line on a real console: the test starts itself again on a pseudo
// console, types keys into it, and the copy reads one line as the program does.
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
constexpr char kCapacityVariable[] = "LOTTERY_TYPED_LINE_CAPACITY";

// The copy started on the pseudo console does its part before the tests would
// start and ends there: it writes to the result file whether its console is a
// character device, then the bytes of one typed line.
struct TypedLineReader {
  TypedLineReader() {
    const char* result = std::getenv(kResultVariable);
    const char* capacity = std::getenv(kCapacityVariable);
    if (result == nullptr || capacity == nullptr) return;
    const HANDLE console = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    uint8_t bytes[260];
    bytes[0] = isCharacterDevice(handleOf(console)) ? '1' : '0';
    const ReadResult got = readTypedLine(handleOf(console), bytes + 1, std::atoi(capacity));
    const HANDLE file = CreateFileA(result, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD put = 0;
    if (got.failure == Failure::none) WriteFile(file, bytes, static_cast<DWORD>(got.count + 1), &put, nullptr);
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

std::string resultPath() {
  char temporary[MAX_PATH];
  GetTempPathA(MAX_PATH, temporary);
  return std::string(temporary) + "lottery-digits-typed-line-" + std::to_string(GetCurrentProcessId());
}

// Starts this test program again on a new pseudo console, types the keys and
// returns what the copy wrote to the result file ("" when it wrote nothing).
std::string typeOnPseudoConsole(const PseudoConsoleCalls& calls, const std::string& keys, int capacity) {
  HANDLE inputRead, inputWrite, outputRead, outputWrite;
  if (!CreatePipe(&inputRead, &inputWrite, nullptr, 0) || !CreatePipe(&outputRead, &outputWrite, nullptr, 0)) {
    return "no pipes";
  }
  HPCON console = nullptr;
  if (calls.create(COORD{80, 25}, inputRead, outputWrite, 0, &console) != S_OK) return "no pseudo console";
  CloseHandle(inputRead);
  CloseHandle(outputWrite);
  // What the console shows is read away so that it never waits on a full pipe.
  std::thread screen([outputRead] {
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(outputRead, chunk, sizeof chunk, &got, nullptr) && got > 0) {
    }
  });

  const std::string result = resultPath();
  DeleteFileA(result.c_str());
  SetEnvironmentVariableA(kResultVariable, result.c_str());
  SetEnvironmentVariableA(kCapacityVariable, std::to_string(capacity).c_str());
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
  SetEnvironmentVariableA(kCapacityVariable, nullptr);
  DeleteProcThreadAttributeList(attributes);

  std::string read = started ? "" : "not started";
  if (started) {
    DWORD put = 0;
    WriteFile(inputWrite, keys.data(), static_cast<DWORD>(keys.size()), &put, nullptr);
    if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) {
      TerminateProcess(process.hProcess, 1);
      read = "no line read in time";
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  calls.close(console);
  CloseHandle(inputWrite);
  screen.join();
  CloseHandle(outputRead);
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
  const struct {
    const char* keys;  // Enter is a carriage return
    int capacity;
    const char* expected;  // '1': the console is a character device; then the line
  } cases[] = {
      {"12\r", 132, "112\r\n"},
      {"\r", 132, "1\r\n"},
      {"abcdef\r", 8, "1abcdef\r\n"},    // text fills all but the two bytes of the line end
      {"abcdefg\r", 8, "1abcdefg\r"},    // one byte short: full, with no line end
      {"abcdefghij\r", 8, "1abcdefgh"},  // longer: its first eight bytes
      {"\x1a\r", 132, "1"},              // Ctrl-Z on an empty line: the end of the input
      {"\x1a" "12\r", 132, "1"},         // and as the first key of a line
      {"12\x1a\r", 132, "112\x1a\r\n"},  // later in the line it is a character like any other
  };
  for (const auto& row : cases) {
    EXPECT_EQ(typeOnPseudoConsole(calls, row.keys, row.capacity), row.expected) << row.keys;
  }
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
