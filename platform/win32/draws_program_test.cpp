// lottery-draws.exe run as a Windows user runs it: its language from the user
// interface unless a locale variable says otherwise, files named in Cyrillic
// letters, an existing draws file replaced only when asked, and the
// catalogues found beside the .exe in whatever folder it was unpacked to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/pseudo_console.h"
#include "platform/win32/scratch_folder.h"
#include "platform/win32/system.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

struct DrawsRun {
  std::string out;
  std::string err;
  DWORD exitCode = 255;
};

std::wstring fullPath(const char* path) {
  const std::wstring wide = wideOf(path);
  wchar_t full[MAX_PATH * 4];
  GetFullPathNameW(wide.c_str(), MAX_PATH * 4, full, nullptr);
  return full;
}

bool isLocaleVariable(const std::wstring& entry) {
  for (const wchar_t* name : {L"LANG=", L"LANGUAGE=", L"LC_ALL=", L"LC_MESSAGES="}) {
    if (_wcsnicmp(entry.c_str(), name, wcslen(name)) == 0) return true;
  }
  return false;
}

// This process's environment without the locale variables, with the ones given.
std::wstring environmentWith(const std::vector<std::string>& variables) {
  std::wstring block;
  wchar_t* strings = GetEnvironmentStringsW();
  for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1) {
    if (!isLocaleVariable(entry)) block.append(entry).push_back(L'\0');
  }
  FreeEnvironmentStringsW(strings);
  for (const std::string& variable : variables) block.append(wideOf(variable.c_str())).push_back(L'\0');
  block.push_back(L'\0');
  return block;
}

HANDLE inheritableFile(const std::wstring& name, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs the command line in the folder with only the locale variables given,
// its standard output and error on the handles given.
DWORD runCommandLineOn(std::wstring commandLine, const std::string& folder, const std::vector<std::string>& variables,
                       HANDLE output, HANDLE error) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output;
  startup.hStdError = error;
  std::wstring environment = environmentWith(variables);
  PROCESS_INFORMATION process = {};
  DWORD code = 255;
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                     environment.data(), wideOf(folder.c_str()).c_str(), &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  return code;
}

// Runs the program in the folder with the arguments (UTF-8) and only the
// locale variables given, its standard output and error on the handles given.
DWORD runDrawsOn(const std::wstring& program, const std::string& folder, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& variables, HANDLE output, HANDLE error) {
  std::wstring commandLine = L"\"" + program + L"\"";
  for (const std::string& argument : arguments) commandLine += L" \"" + wideOf(argument.c_str()) + L"\"";
  return runCommandLineOn(commandLine, folder, variables, output, error);
}

// The command line (UTF-8) run by cmd in the folder, as a user pastes it
// there, its standard output and error to files, read back.
DrawsRun runInCmd(const std::string& commandLine, const std::string& folder,
                  const std::vector<std::string>& variables) {
  const HANDLE output = inheritableFile(wideOf(folder.c_str()) + L"\\standard output", GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE error = inheritableFile(wideOf(folder.c_str()) + L"\\standard error", GENERIC_WRITE, CREATE_ALWAYS);
  DrawsRun run;
  run.exitCode = runCommandLineOn(L"cmd.exe /c " + wideOf(commandLine.c_str()), folder, variables, output, error);
  CloseHandle(output);
  CloseHandle(error);
  run.out = wholeFileByName(folder + "\\standard output");
  run.err = wholeFileByName(folder + "\\standard error");
  return run;
}

// The same with standard output and error to files, read back.
DrawsRun runDraws(const std::wstring& program, const std::string& folder, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& variables) {
  const HANDLE output = inheritableFile(wideOf(folder.c_str()) + L"\\standard output", GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE error = inheritableFile(wideOf(folder.c_str()) + L"\\standard error", GENERIC_WRITE, CREATE_ALWAYS);
  DrawsRun run;
  run.exitCode = runDrawsOn(program, folder, arguments, variables, output, error);
  CloseHandle(output);
  CloseHandle(error);
  run.out = wholeFileByName(folder + "\\standard output");
  run.err = wholeFileByName(folder + "\\standard error");
  return run;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

const std::string kDraws = " 3 36\r\n   2  040506\r\n   1  010203\r\n";

TEST(DrawsProgram, TheLanguageOfTheUserInterfaceUnlessALocaleVariableSaysOtherwise) {
  const bool russianInterface = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN;
  if (!russianInterface) {
    if (std::getenv("CI") != nullptr) FAIL() << "The user interface is not Russian (LANG=ru_RU.UTF-8 and its locale)";
    GTEST_SKIP() << "The user interface is not Russian: Wine needs LANG=ru_RU.UTF-8 and that locale";
  }
  ScratchFolder folder;
  folder.write("Tyraji.txt", kDraws);
  const struct {
    std::vector<std::string> variables;
    const char* firstLine;
  } rows[] = {
      {{}, "Tyraji.txt: ошибок нет"},
      {{"LANGUAGE=en"}, "Tyraji.txt: no problems found"},
      {{"LC_ALL=C"}, "Tyraji.txt: no problems found"},
      {{"LC_MESSAGES=en_US.UTF-8"}, "Tyraji.txt: no problems found"},
      {{"LANG=en_US.UTF-8"}, "Tyraji.txt: no problems found"},
      {{"LANG=en_US.UTF-8", "LANGUAGE=ru"}, "Tyraji.txt: ошибок нет"},
      {{"LANGUAGE=uk"}, "Tyraji.txt: помилок немає"},
      {{"LC_ALL=uk_UA.UTF-8"}, "Tyraji.txt: помилок немає"},
  };
  const std::wstring program = fullPath(LOTTERY_DRAWS_PROGRAM);
  for (const auto& row : rows) {
    const DrawsRun run = runDraws(program, folder.path, {"check"}, row.variables);
    std::string variables;
    for (const std::string& variable : row.variables) variables += variable + " ";
    EXPECT_EQ(run.exitCode, 0u) << variables << run.err;
    EXPECT_EQ(firstLine(run.out), row.firstLine) << variables;
  }
}

// The program unpacked to a folder of its own: the .exe and its catalogues.
std::wstring unpackProgramTo(const std::string& folder) {
  const std::wstring place = wideOf(folder.c_str());
  CreateDirectoryW(place.c_str(), nullptr);
  for (const wchar_t* part : {L"\\locale", L"\\locale\\ru", L"\\locale\\ru\\LC_MESSAGES"}) {
    CreateDirectoryW((place + part).c_str(), nullptr);
  }
  CopyFileW(fullPath(LOTTERY_DRAWS_CATALOGUE).c_str(), (place + L"\\locale\\ru\\LC_MESSAGES\\lottery-draws.mo").c_str(),
            FALSE);
  const std::wstring program = place + L"\\lottery-draws.exe";
  CopyFileW(fullPath(LOTTERY_DRAWS_PROGRAM).c_str(), program.c_str(), FALSE);
  return program;
}

void removeUnpacked(const std::string& folder) {
  const std::wstring place = wideOf(folder.c_str());
  DeleteFileW((place + L"\\locale\\ru\\LC_MESSAGES\\lottery-draws.mo").c_str());
  for (const wchar_t* part : {L"\\locale\\ru\\LC_MESSAGES", L"\\locale\\ru", L"\\locale"}) {
    RemoveDirectoryW((place + part).c_str());
  }
  DeleteFileW((place + L"\\lottery-draws.exe").c_str());
  RemoveDirectoryW(place.c_str());
}

void writeWideFile(const std::string& name, const std::string& bytes) {
  const HANDLE file = CreateFileW(wideOf(name.c_str()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD put = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  CloseHandle(file);
}

// Names beyond any ANSI code page's letters reach the files through the wide
// command line and the wide file calls; the Russian messages are found beside
// the .exe in a folder whose name is Cyrillic too.
TEST(DrawsProgram, CyrillicNamesAndAnExistingFileKeptUnlessForced) {
  ScratchFolder scratch;
  const std::string folder = scratch.file("Лотерея");
  const std::wstring program = unpackProgramTo(folder);
  const std::string draws = folder + "\\Тиражи.txt";
  writeWideFile(folder + "\\история.csv", "Draw,N1,N2,N3\n1,1,2,3\n");
  writeWideFile(folder + "\\новая.csv", "Draw,N1,N2,N3\n2,4,5,6\n1,1,2,3\n");
  const std::vector<std::string> english = {"LC_ALL=C"};
  const std::vector<std::string> import = {"import", "--numbers", "3", "--pool", "36", "--output", "Тиражи.txt"};

  std::vector<std::string> arguments = import;
  arguments.push_back("история.csv");
  DrawsRun run = runDraws(program, folder, arguments, english);
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  EXPECT_EQ(firstLine(run.out), "Тиражи.txt: 1 draw of 3 of 36 written, draw 1") << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(wholeFileByName(draws), " 3 36\r\n   1  010203\r\n");

  // There already: refused, and the file keeps its bytes.
  arguments = import;
  arguments.push_back("новая.csv");
  run = runDraws(program, folder, arguments, english);
  EXPECT_EQ(run.exitCode, 2u);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "lottery-draws: Тиражи.txt is there already; give --force to replace it\n");
  EXPECT_EQ(wholeFileByName(draws), " 3 36\r\n   1  010203\r\n");

  arguments.insert(arguments.begin() + 1, "--force");
  run = runDraws(program, folder, arguments, english);
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  EXPECT_EQ(wholeFileByName(draws), " 3 36\r\n   2  040506\r\n   1  010203\r\n");

  run = runDraws(program, folder, {"check", "Тиражи.txt"}, {"LANGUAGE=ru"});
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  EXPECT_EQ(firstLine(run.out), "Тиражи.txt: ошибок нет") << "the whole output: " << run.out;

  DeleteFileW(wideOf(draws.c_str()).c_str());
  DeleteFileW(wideOf((folder + "\\Rezult.txt").c_str()).c_str());
  DeleteFileW(wideOf((folder + "\\история.csv").c_str()).c_str());
  DeleteFileW(wideOf((folder + "\\новая.csv").c_str()).c_str());
  DeleteFileW(wideOf((folder + "\\standard output").c_str()).c_str());
  DeleteFileW(wideOf((folder + "\\standard error").c_str()).c_str());
  removeUnpacked(folder);
}

// The command an import refusal proposes, pasted into cmd in the folder where
// the program was unpacked (a folder with a blank and Cyrillic letters in its
// name), reads the source and writes the file the message says; the messages
// show the paths as typed, each backslash single.
TEST(DrawsProgram, AProposedCommandPastedIntoCmdWritesTheFile) {
  ScratchFolder scratch;
  const std::string folder = scratch.file("Мои тиражи");
  const std::wstring program = unpackProgramTo(folder);
  const std::string source = folder + "\\история 2023 (моя).csv";
  const std::string output = "новые тиражи & мои.txt";
  const std::vector<std::string> english = {"LC_ALL=C"};
  // The import tests' refusals that propose a command, each with the file
  // that command writes.
  const struct {
    const char* what;
    std::string source;
    std::vector<std::string> arguments;
    std::string draws;
  } rows[] = {
      {"a ball-set column before the balls",
       "DrawNumber,DrawDate,Ball Set,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n"
       "2911,23-Dec-2023,5,1,12,19,23,38,41,7\n2910,20-Dec-2023,3,6,7,10,17,24,26,44\n",
       {"--numbers", "6", "--pool", "59", "--draw-column", "DrawNumber"},
       " 6 59\r\n2911  011219233841  2023-12-23\r\n2910  060710172426  2023-12-20\r\n"},
      {"a rising column whose name says no draw number",
       "Date,Winning Numbers,Multiplier\n2023-09-27,08 12 15 28 36,2\n2023-09-23,01 12 15 28 36,3\n",
       {"--numbers", "5", "--pool", "69"},
       " 5 69\r\n   2  0812152836  2023-09-27\r\n   3  0112152836  2023-09-23\r\n"},
      {"one column more than the numbers, on a separator named", "A;B;C;D\n1;2;3;7\n4;5;6;8\n",
       {"--numbers", "3", "--pool", "45", "--delimiter", ";", "--newest-first"},
       " 3 45\r\n   2  010203\r\n   1  040506\r\n"},
  };
  for (const auto& row : rows) {
    writeWideFile(source, row.source);
    std::vector<std::string> arguments = {"import"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    arguments.insert(arguments.end(), {"--output", output, source});
    const DrawsRun refused = runDraws(program, folder, arguments, english);
    EXPECT_EQ(refused.exitCode, 1u) << row.what << ": " << refused.err;
    EXPECT_EQ(refused.err.find("\\\\"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.rfind("lottery-draws: " + source + ": ", 0), 0u) << refused.err;
    const std::string mark = "for instance:\n  ";
    const size_t at = refused.err.find(mark);
    ASSERT_NE(at, std::string::npos) << row.what << ": " << refused.err;
    const size_t start = at + mark.size();
    const std::string command = refused.err.substr(start, refused.err.find('\n', start) - start);
    const DrawsRun pasted = runInCmd(command, folder, english);
    EXPECT_EQ(pasted.exitCode, 0u) << row.what << ": " << command << "\n" << pasted.err;
    EXPECT_EQ(wholeFileByName(folder + "\\" + output), row.draws) << row.what << ": " << command;
    DeleteFileW(wideOf((folder + "\\" + output).c_str()).c_str());
  }
  // A file that is not there, named by its whole path: the path as typed.
  const DrawsRun missing = runDraws(program, folder, {"check", folder + "\\нет.txt"}, english);
  EXPECT_EQ(missing.err.substr(0, missing.err.rfind(':')), "lottery-draws: cannot open " + folder + "\\нет.txt")
      << missing.err;

  for (const std::string& name : {source, folder + "\\Rezult.txt", folder + "\\standard output",
                                  folder + "\\standard error"}) {
    DeleteFileW(wideOf(name.c_str()).c_str());
  }
  removeUnpacked(folder);
}

// The names in the folder, sorted as the system lists them, the hidden too.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((wideOf(folder.c_str()) + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = utf8Of(found.cFileName, wcslen(found.cFileName));
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// A file that a viewer holds open for reading, sharing it with readers alone,
// is refused as in use before the new file is made, as on Linux: not after the
// writing, for want of the right to replace it. Once the viewer has let go,
// the file is replaced.
TEST(DrawsProgram, AFileAViewerHoldsIsInUse) {
  ScratchFolder folder;
  folder.write("source.csv", "Draw,N1,N2,N3\n2,4,5,6\n1,1,2,3\n");
  folder.write("Tyraji.txt", " 3 36\r\n   7  010203\r\n");
  folder.write("Rezult.txt", "");
  const std::wstring program = fullPath(LOTTERY_DRAWS_PROGRAM);
  const std::vector<std::string> import = {"import", "--numbers", "3", "--pool", "36", "--force", "source.csv"};
  const HANDLE viewer = CreateFileW(wideOf(folder.file("Tyraji.txt").c_str()).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
  const DrawsRun held = runDraws(program, folder.path, import, {"LC_ALL=C"});
  EXPECT_EQ(held.exitCode, 2u);
  EXPECT_EQ(held.err,
            "lottery-draws: cannot replace Tyraji.txt: it is in use by another program (lottery-digits, say); try "
            "again once it has ended\n");
  EXPECT_EQ(namesIn(folder.path), (std::vector<std::string>{"Rezult.txt", "source.csv", "standard error",
                                                            "standard output", "Tyraji.txt"}));
  EXPECT_EQ(folder.read("Tyraji.txt"), " 3 36\r\n   7  010203\r\n");
  CloseHandle(viewer);
  const DrawsRun free = runDraws(program, folder.path, import, {"LC_ALL=C"});
  EXPECT_EQ(free.exitCode, 0u) << free.err;
  EXPECT_EQ(folder.read("Tyraji.txt"), kDraws);
}

// lottery-draws reaches a file whose path is over 300 characters, by the long
// form of the path it gives the system: a draws file made there by import,
// read there by check and by stats, its report written beside it.
TEST(DrawsProgram, APathOfOver300CharactersIsReached) {
  ScratchFolder scratch;
  // Folders of 60 letters each, made through the long form of the path.
  std::string folder = scratch.path;
  while (folder.size() < 300) {
    folder += "\\" + std::string(60, 'd');
    CreateDirectoryW((L"\\\\?\\" + fullPath(folder.c_str())).c_str(), nullptr);
  }
  const std::string draws = folder + "\\Tyraji.txt";
  ASSERT_GT(draws.size(), 300u);
  scratch.write("source.csv", "Draw,N1,N2,N3\n2,4,5,6\n1,1,2,3\n");
  const std::wstring program = fullPath(LOTTERY_DRAWS_PROGRAM);
  const std::vector<std::string> english = {"LC_ALL=C"};
  DrawsRun run = runDraws(program, scratch.path,
                          {"import", "--numbers", "3", "--pool", "36", "--output", draws, "source.csv"}, english);
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  EXPECT_EQ(wholeFileByName("\\\\?\\" + draws), kDraws);
  run = runDraws(program, scratch.path, {"check", draws}, english);
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  EXPECT_EQ(firstLine(run.out), draws + ": no problems found");
  run = runDraws(program, scratch.path, {"stats", "--format", "csv", "--output", folder + "\\stats.csv", draws},
                 english);
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  EXPECT_EQ(wholeFileByName("\\\\?\\" + folder + "\\stats.csv").substr(0, 5), "kind,");
  for (const char* made : {"\\Tyraji.txt", "\\Rezult.txt", "\\stats.csv"}) {
    DeleteFileW(wideOf(("\\\\?\\" + folder + made).c_str()).c_str());
  }
  while (folder.size() > scratch.path.size()) {
    RemoveDirectoryW(wideOf(("\\\\?\\" + folder).c_str()).c_str());
    folder = folder.substr(0, folder.rfind('\\'));
  }
  DeleteFileW(wideOf(scratch.file("source.csv").c_str()).c_str());
  DeleteFileW(wideOf(scratch.file("standard output").c_str()).c_str());
  DeleteFileW(wideOf(scratch.file("standard error").c_str()).c_str());
}

// The indented lines of a note: the commands it tells the user to type.
std::vector<std::string> commandsOf(const std::string& note) {
  std::vector<std::string> commands;
  for (size_t at = 0; at < note.size();) {
    const size_t end = note.find("\r\n", at);
    const std::string line = note.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.rfind("    ", 0) == 0) commands.push_back(line.substr(4));
    at = end == std::string::npos ? note.size() : end + 2;
  }
  return commands;
}

// Each first-run note opens legibly in Notepad of Windows 7 (UTF-8 with its
// byte order mark, every line ending in CR LF), and its commands, typed into
// cmd one after another in the folder it names, all work: the folder of the
// unpacked zip on the Desktop, with the example, where the import it shows
// writes a file of its own and never meets the example's Tyraji.txt.
TEST(DrawsProgram, TheFirstRunNotesWorkInTheFolderTheyName) {
  for (const char* name : {"first-run.txt", "first-run-ru.txt"}) {
    const std::string note = wholeFile(std::string(LOTTERY_ZIP_NOTES) + "/" + name);
    ASSERT_EQ(note.substr(0, 3), "\xEF\xBB\xBF") << name;
    for (size_t at = note.find('\n'); at != std::string::npos; at = note.find('\n', at + 1)) {
      ASSERT_EQ(note[at - 1], '\r') << name << ", byte " << at;
    }
    const std::vector<std::string> commands = commandsOf(note);
    ASSERT_GT(commands.size(), 3u) << name;
    ASSERT_EQ(commands[0].rfind("cd /d \"%USERPROFILE%\\", 0), 0u) << name << ": " << commands[0];
    // The user's profile is a scratch folder here; the zip lies on its Desktop.
    ScratchFolder profile;
    std::string examples = commands[0].substr(std::strlen("cd /d \"%USERPROFILE%"));
    examples = profile.path + examples.substr(0, examples.size() - 1);
    const std::string unpacked = examples.substr(0, examples.rfind('\\'));
    CreateDirectoryW(wideOf((profile.path + "\\Desktop").c_str()).c_str(), nullptr);
    unpackProgramTo(unpacked);
    CopyFileW(fullPath(LOTTERY_DIGITS_PROGRAM).c_str(), wideOf((unpacked + "\\lottery-digits.exe").c_str()).c_str(),
              FALSE);
    CreateDirectoryW(wideOf(examples.c_str()).c_str(), nullptr);
    for (const char* example : {"Tyraji.txt", "answer.txt"}) {
      writeWideFile(examples + "\\" + example, wholeFile(std::string(LOTTERY_EXAMPLES) + "/" + example));
    }
    writeWideFile(examples + "\\Rezult.txt", "");
    writeWideFile(examples + "\\history.csv", wholeFile(LOTTERY_HISTORY));
    const std::string example = wholeFileByName(examples + "\\Tyraji.txt");
    const std::string goThere = "cd /d \"" + examples + "\"";
    for (size_t at = 1; at < commands.size(); ++at) {
      // chcp sets the code page of a console, and this cmd has none: its
      // output goes to a file.
      if (commands[at].rfind("chcp ", 0) == 0) continue;
      const DrawsRun run = runInCmd(goThere + " && " + commands[at], profile.path, {"LC_ALL=C"});
      EXPECT_EQ(run.exitCode, 0u) << name << ": " << commands[at] << "\n" << run.err;
    }
    EXPECT_EQ(wholeFileByName(examples + "\\Tyraji.txt"), example) << name;
    EXPECT_NE(wholeFileByName(examples + "\\Rezult.txt"), "") << name;
    for (const char* made : {"Tyraji.txt", "answer.txt", "Rezult.txt", "history.csv", "history.txt"}) {
      DeleteFileW(wideOf((examples + "\\" + made).c_str()).c_str());
    }
    RemoveDirectoryW(wideOf(examples.c_str()).c_str());
    DeleteFileW(wideOf((unpacked + "\\lottery-digits.exe").c_str()).c_str());
    DeleteFileW(wideOf((profile.path + "\\standard output").c_str()).c_str());
    DeleteFileW(wideOf((profile.path + "\\standard error").c_str()).c_str());
    removeUnpacked(unpacked);
    RemoveDirectoryW(wideOf((profile.path + "\\Desktop").c_str()).c_str());
  }
}

constexpr char kDrawsOnConsole[] = "lottery-draws";
constexpr char kDrawsFolderVariable[] = "LOTTERY_DRAWS_FOLDER";

// The copy of this test program started on a pseudo console runs
// lottery-draws check in the folder named, in Russian, with the console as
// its standard output and error, and leaves in the folder what the screen
// showed ("screen").
struct DrawsOnConsole {
  DrawsOnConsole() {
    const char* role = std::getenv(kOnPseudoConsoleVariable);
    if (role == nullptr || std::strcmp(role, kDrawsOnConsole) != 0) return;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    const HANDLE screen = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherited, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const std::string folder = std::getenv(kDrawsFolderVariable);
    runDrawsOn(fullPath(LOTTERY_DRAWS_PROGRAM), folder, {"check"}, {"LANGUAGE=ru"}, screen, screen);
    writeWideFile(folder + "\\screen", charactersShown(screen));
    ExitProcess(0);
  }
};
const DrawsOnConsole drawsOnConsole;

// On a console the Russian messages are its characters, whatever code page
// the console has: written through the wide-character calls, not as UTF-8
// bytes that the console would take for its code page's letters.
TEST(DrawsProgram, TheConsoleShowsTheRussianMessagesAsCharacters) {
  if (!PseudoConsoleCalls().available()) GTEST_SKIP() << "no pseudo console on this system";
  ScratchFolder folder;
  folder.write("Tyraji.txt", kDraws);
  ASSERT_EQ(runSelfOnPseudoConsole({{kOnPseudoConsoleVariable, kDrawsOnConsole}, {kDrawsFolderVariable, folder.path}},
                                   ""),
            "");
  const std::string screen = folder.read("screen");
  EXPECT_NE(screen.find("Tyraji.txt: ошибок нет\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Лотерея: 3 из 36\n"), std::string::npos) << screen;
}

}  // namespace
}  // namespace platform
