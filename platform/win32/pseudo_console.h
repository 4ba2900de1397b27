// For the tests of the Windows build: a test program started again on a pseudo
// console, a console of its own whose keys the test types. The calls are looked
// up when used, so that the tests also load on a Windows without them.
#pragma once

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win32/system.h"

namespace platform {

// The environment variable that tells a copy started on a pseudo console what
// it is for.
constexpr char kOnPseudoConsoleVariable[] = "LOTTERY_ON_PSEUDO_CONSOLE";

// Hands out bytes with every control byte shown by its hexadecimal value, for
// messages.
inline std::string visible(const std::string& bytes) {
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

struct PseudoConsoleCalls {
  using Create = HRESULT(WINAPI*)(COORD, HANDLE, HANDLE, DWORD, void**);
  using Close = void(WINAPI*)(void*);
  Create create = nullptr;
  Close close = nullptr;
  PseudoConsoleCalls() {
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    create = reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(kernel, "CreatePseudoConsole")));
    close = reinterpret_cast<Close>(reinterpret_cast<void*>(GetProcAddress(kernel, "ClosePseudoConsole")));
  }
  bool available() const { return create != nullptr && close != nullptr; }
};

// Starts this test program again on a new pseudo console, with the variables
// added to its environment, types the keys and waits for the copy to end.
// Gives "" or why it could not.
inline std::string runSelfOnPseudoConsole(const std::vector<std::pair<std::string, std::string>>& variables,
                                          const std::string& keys) {
  // The attribute that gives a new process a pseudo console (missing from some
  // headers).
  constexpr DWORD_PTR kPseudoConsoleAttribute = 0x00020016;
  const PseudoConsoleCalls calls;
  if (!calls.available()) return "no pseudo console on this system";
  HANDLE inputRead, inputWrite, outputRead, outputWrite;
  if (!CreatePipe(&inputRead, &inputWrite, nullptr, 0)) return "no pipe";
  if (!CreatePipe(&outputRead, &outputWrite, nullptr, 0)) return "no pipe";
  void* console = nullptr;
  if (calls.create(COORD{80, 25}, inputRead, outputWrite, 0, &console) != S_OK) return "no pseudo console made";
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

  for (const auto& [name, value] : variables) SetEnvironmentVariableA(name.c_str(), value.c_str());
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::string attributeSpace(size, '\0');
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeSpace.data());
  InitializeProcThreadAttributeList(attributes, 1, 0, &size);
  UpdateProcThreadAttribute(attributes, 0, kPseudoConsoleAttribute, console, sizeof console, nullptr, nullptr);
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
  for (const auto& variable : variables) SetEnvironmentVariableA(variable.first.c_str(), nullptr);
  DeleteProcThreadAttributeList(attributes);

  std::string failure = started ? "" : "not started";
  if (started) {
    DWORD put = 0;
    WriteFile(inputWrite, keys.data(), static_cast<DWORD>(keys.size()), &put, nullptr);
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
      TerminateProcess(process.hProcess, 1);
      failure = "the copy on the pseudo console did not end in time";
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  calls.close(console);
  CloseHandle(inputWrite);
  return failure;
}

// The characters the console shows, row after row, as UTF-8 with the blanks at
// the end of each row left out.
inline std::string charactersShown(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(screen, &info)) return "(no screen)";
  std::string shown;
  for (SHORT row = 0; row < info.dwSize.Y; ++row) {
    std::wstring line(static_cast<size_t>(info.dwSize.X), L' ');
    DWORD got = 0;
    ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), COORD{0, row}, &got);
    line.resize(got);
    while (!line.empty() && line.back() == L' ') line.pop_back();
    char bytes[1024];
    const int length = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes,
                                           sizeof bytes, nullptr, nullptr);
    shown.append(bytes, static_cast<size_t>(length > 0 ? length : 0));
    shown += '\n';
  }
  return shown;
}

}  // namespace platform
