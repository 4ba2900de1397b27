// The Windows program run as a user runs it: in a folder with its two files,
// from a console, or with its input and output redirected, while other programs
// may hold the files open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/pseudo_console.h"
#include "platform/win32/scratch_folder.h"
#include "platform/win32/system.h"

namespace platform {
namespace {

constexpr char kProgramOnConsole[] = "the program";
constexpr char kFoldersVariable[] = "LOTTERY_PROGRAM_FOLDERS";

// What a run left: its console bytes (redirected runs only), its report on
// standard error, its exit code and "Rezult.txt" ("(absent)" when there is none).
struct ProgramRun {
  std::string out;
  std::string err;
  DWORD exitCode = 0;
  std::string report;
};

constexpr char kAbsent[] = "(absent)";

// A UTF-8 literal as the bytes it is made of.
std::string operator""_bytes(const char8_t* text, size_t length) {
  return std::string(reinterpret_cast<const char*>(text), length);
}

std::string programPath() {
  char full[MAX_PATH];
  GetFullPathNameA(LOTTERY_PROGRAM, MAX_PATH, full, nullptr);
  return full;
}

HANDLE inheritable(const std::string& name, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  return CreateFileA(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs the program in the folder with the given standard handles, waits for it
// and leaves its exit code in the file "exit code" there.
void runProgramIn(const std::string& folder, HANDLE input, HANDLE output) {
  const HANDLE error = inheritable(folder + "\\standard error", GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  std::string commandLine = programPath();
  commandLine.insert(commandLine.begin(), '"');
  commandLine += '"';
  PROCESS_INFORMATION process = {};
  DWORD code = 255;
  if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                     &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(error);
  writeWholeFile(folder + "\\exit code", std::to_string(code));
}

// Types the keys on the console, all of them before the program reads any: the
// keys typed ahead.
void typeAhead(HANDLE keyboard, const std::string& keys) {
  std::vector<INPUT_RECORD> records;
  for (const char key : keys) {
    INPUT_RECORD record = {};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = TRUE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = key == '\r' ? VK_RETURN : 0;
    record.Event.KeyEvent.uChar.UnicodeChar = static_cast<WCHAR>(static_cast<unsigned char>(key));
    records.push_back(record);
  }
  DWORD written = 0;
  if (!records.empty()) WriteConsoleInputW(keyboard, records.data(), static_cast<DWORD>(records.size()), &written);
}

void clearScreen(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(screen, &info)) return;
  DWORD written = 0;
  FillConsoleOutputCharacterW(screen, L' ', static_cast<DWORD>(info.dwSize.X * info.dwSize.Y), COORD{0, 0},
                              &written);
  SetConsoleCursorPosition(screen, COORD{0, 0});
}

// The copy started on a pseudo console runs the program once in each folder
// named, one after the other, with the console as its keyboard and screen: the
// keys of the folder's file "keys" typed ahead, the screen cleared before. It
// leaves in the folder what the screen showed ("screen") and how many keys
// were still waiting on the console when the program had ended ("left").
struct ProgramOnConsole {
  ProgramOnConsole() {
    const char* role = std::getenv(kOnPseudoConsoleVariable);
    if (role == nullptr || std::strcmp(role, kProgramOnConsole) != 0) return;
    const HANDLE keyboard = inheritable("CONIN$", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    const HANDLE screen = inheritable("CONOUT$", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    const std::string folders = std::getenv(kFoldersVariable);
    for (size_t start = 0; start < folders.size();) {
      size_t end = folders.find('|', start);
      if (end == std::string::npos) end = folders.size();
      const std::string folder = folders.substr(start, end - start);
      clearScreen(screen);
      typeAhead(keyboard, wholeFile(folder + "\\keys"));
      runProgramIn(folder, keyboard, screen);
      DWORD left = 0;
      GetNumberOfConsoleInputEvents(keyboard, &left);
      writeWholeFile(folder + "\\left", std::to_string(left));
      writeWholeFile(folder + "\\screen", charactersShown(screen));
      start = end + 1;
    }
    ExitProcess(0);
  }
};
const ProgramOnConsole programOnConsole;

ProgramRun resultOf(const ScratchFolder& folder) {
  ProgramRun run;
  run.out = folder.exists("standard output") ? folder.read("standard output") : "";
  run.err = folder.read("standard error");
  run.exitCode = static_cast<DWORD>(std::strtoul(folder.read("exit code").c_str(), nullptr, 10));
  run.report = folder.exists("Rezult.txt") ? folder.read("Rezult.txt") : kAbsent;
  return run;
}

// Runs the program with its input from a file holding the typed bytes and its
// output to a file; resultOf tells what the run left.
void runRedirected(const ScratchFolder& folder, const std::string& typed) {
  folder.write("standard input", typed);
  const HANDLE input = inheritable(folder.file("standard input"), GENERIC_READ, OPEN_EXISTING);
  const HANDLE output = inheritable(folder.file("standard output"), GENERIC_WRITE, CREATE_ALWAYS);
  runProgramIn(folder.path, input, output);
  CloseHandle(input);
  CloseHandle(output);
}

const std::string kDraws = " 6 45\r\n   1  051219233841\r\n   2  031422273045\r\n";
const std::string kOldReport = "the report of an earlier run\r\n";

std::string runError(int number, const std::string& statement, const std::string& message) {
  return "\r\nrun-time error F" + std::to_string(number) + ": " + statement + ")\r\n- " + message + "\r\n";
}

HANDLE holdOpen(const ScratchFolder& folder, const std::string& name, DWORD access, DWORD sharing) {
  return CreateFileA(folder.file(name).c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

TEST(ProgramTest, FilesMissingOrHeldByOtherProgramsAtTheConnect) {
  ScratchFolder plainFolder;
  plainFolder.write("Tyraji.txt", kDraws);
  plainFolder.write("Rezult.txt", "");
  runRedirected(plainFolder, "2\r\n");
  const ProgramRun plain = resultOf(plainFolder);
  ASSERT_EQ(plain.exitCode, 0u) << plain.err;
  ASSERT_NE(plain.report.size(), 0u);

  const struct {
    const char* what;
    bool draws;
    bool report;
    const char* held;  // a file another program holds open, or nullptr
    DWORD access;
    DWORD sharing;
    DWORD exitCode;
    std::string err;  // the whole run's bytes are those of the plain run when empty
    std::string reportAfter;
  } cases[] = {
      {"Tyraji.txt missing", false, true, nullptr, 0, 0, 1, runError(6416, "OPEN(Tyraji.txt", "File not found"),
       kOldReport},
      {"Rezult.txt missing", true, false, nullptr, 0, 0, 1, runError(6416, "OPEN(Rezult.txt", "File not found"),
       kAbsent},
      {"Rezult.txt held by a program that shares nothing", true, true, "Rezult.txt", GENERIC_READ, 0, 1,
       runError(6414, "OPEN(Rezult.txt", "Access to the file denied"), kOldReport},
      {"Tyraji.txt held by a program that shares nothing", true, true, "Tyraji.txt", GENERIC_READ, 0, 1,
       runError(6414, "OPEN(Tyraji.txt", "Access to the file denied"), kOldReport},
      // A viewer that lets others read but not write: the draws are read all the same.
      {"Tyraji.txt held by a viewer that shares reading", true, true, "Tyraji.txt", GENERIC_READ, FILE_SHARE_READ,
       0, "", plain.report},
      // The report is one run's alone: while another program may write it (an
      // editor, or a run under way, which lets others only read), it is refused
      // before it is cut; a viewer that only reads does not stand in the way.
      {"Rezult.txt held by an editor that shares reading and writing", true, true, "Rezult.txt",
       GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, 1,
       runError(6414, "OPEN(Rezult.txt", "Access to the file denied"), kOldReport},
      {"Rezult.txt held by a run under way", true, true, "Rezult.txt", GENERIC_READ | GENERIC_WRITE,
       FILE_SHARE_READ, 1, runError(6414, "OPEN(Rezult.txt", "Access to the file denied"), kOldReport},
      {"Rezult.txt held by a viewer that shares reading and writing", true, true, "Rezult.txt", GENERIC_READ,
       FILE_SHARE_READ | FILE_SHARE_WRITE, 0, "", plain.report},
      // Two runs may read one history at once.
      {"Tyraji.txt held by a run under way", true, true, "Tyraji.txt", GENERIC_READ | GENERIC_WRITE,
       FILE_SHARE_READ | FILE_SHARE_WRITE, 0, "", plain.report},
  };
  for (const auto& row : cases) {
    ScratchFolder folder;
    if (row.draws) folder.write("Tyraji.txt", kDraws);
    if (row.report) folder.write("Rezult.txt", kOldReport);
    const HANDLE held =
        row.held == nullptr ? INVALID_HANDLE_VALUE : holdOpen(folder, row.held, row.access, row.sharing);
    runRedirected(folder, "2\r\n");
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    const ProgramRun run = resultOf(folder);
    EXPECT_EQ(run.exitCode, row.exitCode) << row.what;
    EXPECT_EQ(visible(run.err), visible(row.err)) << row.what;
    EXPECT_EQ(visible(run.out), visible(row.err.empty() ? plain.out : "")) << row.what;
    EXPECT_EQ(visible(run.report), visible(row.reportAfter)) << row.what;
  }
}

TEST(ProgramTest, AReportThatIsAHardLinkToTheDrawsFileIsRefusedAndTheDrawsKeepTheirBytes) {
  ScratchFolder folder;
  folder.write("Tyraji.txt", kDraws);
  ASSERT_TRUE(CreateHardLinkA(folder.file("Rezult.txt").c_str(), folder.file("Tyraji.txt").c_str(), nullptr));
  runRedirected(folder, "2\r\n");
  const ProgramRun run = resultOf(folder);
  EXPECT_EQ(run.exitCode, 1u);
  EXPECT_EQ(visible(run.err), visible(runError(6414, "OPEN(Rezult.txt", "Access to the file denied")));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(visible(folder.read("Tyraji.txt")), visible(kDraws));
  EXPECT_EQ(visible(run.report), visible(kDraws));
}

TEST(ProgramTest, NumberTypedAtAConsoleGivesTheReportOfTheRedirectedRun) {
  if (!PseudoConsoleCalls().available()) GTEST_SKIP() << "no pseudo console on this system";
  ScratchFolder plainFolder;
  plainFolder.write("Tyraji.txt", kDraws);
  plainFolder.write("Rezult.txt", "");
  runRedirected(plainFolder, "2\r\n");
  const ProgramRun plain = resultOf(plainFolder);
  ASSERT_EQ(plain.exitCode, 0u) << plain.err;

  // The runs share one console, one after the other, each with its keys typed
  // ahead. The console shows the texts as their characters, whatever its code
  // page, and keeps no key of a run for whatever comes next.
  const std::string longLine(200, '1');
  const struct {
    std::string keys;
    DWORD exitCode;
    std::string err;
  } cases[] = {
      {"2\r", 0, ""},
      {"\x1a\r", 1, runError(6501, "READ(CON", "End of file met before all values were read")},
      {longLine + "\r", 1, runError(6407, "READ(CON", "Typed line too long for the console buffer")},
      {"2\rtouch PWNED\r", 0, ""},
      {"1" + std::string(140, ' ') + "touch PWNED\r", 1,
       runError(6407, "READ(CON", "Typed line too long for the console buffer")},
  };
  std::vector<ScratchFolder> folders(std::size(cases));
  std::string names;
  for (size_t at = 0; at < std::size(cases); ++at) {
    folders[at].write("Tyraji.txt", kDraws);
    folders[at].write("Rezult.txt", kOldReport);
    folders[at].write("keys", cases[at].keys);
    if (at > 0) names += '|';
    names += folders[at].path;
  }
  ASSERT_EQ(runSelfOnPseudoConsole({{kOnPseudoConsoleVariable, kProgramOnConsole}, {kFoldersVariable, names}}, ""),
            "");
  for (size_t at = 0; at < std::size(cases); ++at) {
    const ProgramRun run = resultOf(folders[at]);
    EXPECT_EQ(run.exitCode, cases[at].exitCode) << at;
    EXPECT_EQ(visible(run.err), visible(cases[at].err)) << at;
    // A whole run has scrolled its title away; the notice of the results is
    // still on the screen.
    const std::string screen = folders[at].read("screen");
    const std::string shown = cases[at].err.empty() ? u8"РЕЗУЛЬТАТЫ РАСЧЕТА ПОМЕЩЕНЫ В ФАЙЛ"_bytes
                                                    : u8"ПРОГРАММА ОПРЕДЕЛЕНИЯ КОЛИЧЕСТВА ЦИФР В ТИРАЖАХ ЛОТЕРЕИ"_bytes;
    EXPECT_NE(screen.find(shown), std::string::npos) << at << ": " << visible(screen);
    EXPECT_EQ(folders[at].read("left"), "0") << at;
    if (cases[at].err.empty()) {
      EXPECT_EQ(visible(run.report), visible(plain.report));
    } else {
      // The title only: the report's first three records.
      EXPECT_EQ(visible(run.report), visible(plain.report.substr(0, run.report.size())));
      EXPECT_EQ(std::count(run.report.begin(), run.report.end(), '\n'), 3) << visible(run.report);
    }
  }
}

}  // namespace
}  // namespace platform
