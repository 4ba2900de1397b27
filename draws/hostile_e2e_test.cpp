// lottery-draws given what is not a file, a file another program holds, a
// signal in the middle of an import, and a standard output that is closed or
// full: each is refused or ended with its message and exit code, and the disk
// keeps exactly what it had (nothing new, the old file unchanged), or the whole
// new file.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "project_config.h"
#include "tests/support/expected_texts.h"
#include "draws/draws_test_runs.h"
#include "tests/support/facilities.h"
#include "tests/support/run_program.h"
#include "tests/support/trace.h"


namespace {

using draws_testing::kEnglish;
using testing_support::RunResult;
using testing_support::ScratchDir;
// A source without dates or draw numbers: its order is given, oldest first.
const std::vector<std::string> kImport = {"import", "--numbers", "3", "--pool", "36", "--oldest-first"};
const char kOldDraws[] = " 3 36\r\n   7  010203\r\n";
const char kSource[] = "1 2 3\n4 5 6\n";
const char kNewDraws[] = " 3 36\r\n   2  040506\r\n   1  010203\r\n";
// Reports an earlier stats run left, as stats knows its own: the text by its
// heading, the page by the line of its head that names its maker.
const char kEarlierText[] = "Tyraji.txt: lottery 3 of 36, 1 draw counted (lines 2 to 2)\n\nan earlier report\n";
const char kEarlierPage[] =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"generator\" content=\"lottery-draws stats\">\nan earlier report\n";

std::vector<std::string> withImport(std::vector<std::string> rest) {
  std::vector<std::string> arguments = kImport;
  arguments.insert(arguments.end(), rest.begin(), rest.end());
  return arguments;
}

RunResult runDraws(const ScratchDir& dir, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& wrapper = {}) {
  testing_support::RunOptions options;
  options.program = LOTTERY_DRAWS_PROGRAM;
  options.arguments = arguments;
  options.environment = kEnglish;
  options.wrapper = wrapper;
  if (!wrapper.empty()) {
    // The leak check at the end cannot work under a tracer.
    const char* const sanitizer = std::getenv("ASAN_OPTIONS");
    options.environment.push_back(std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") +
                                  ":detect_leaks=0");
  }
  // A wait on a pipe would show as a kill at the timeout.
  options.timeoutSeconds = 20;
  return testing_support::runProgram(dir, options);
}

// Every name in the directory with what it is and, for a regular file, its
// bytes and permissions: the whole of what a run could have changed.
std::map<std::string, std::string> disk(const ScratchDir& dir) {
  std::map<std::string, std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
    const std::string name = entry.path().filename();
    struct stat status {};
    lstat(entry.path().c_str(), &status);
    std::ostringstream shown;
    shown << std::oct << (status.st_mode & 07777) << ' ';
    if (S_ISLNK(status.st_mode)) {
      shown << "link to " << std::filesystem::read_symlink(entry.path()).string();
    } else if (S_ISREG(status.st_mode)) {
      shown << dir.read(name);
    } else {
      shown << "kind " << (status.st_mode & S_IFMT);
    }
    found[name] = shown.str();
  }
  return found;
}

std::string showDisk(const std::map<std::string, std::string>& files) {
  std::string shown;
  for (const auto& [name, what] : files) shown += name + ": " + testing_support::showBytes(what) + "\n";
  return shown;
}

// A socket bound to a name in the directory; closed by the test's end, the
// name stays.
void makeSocket(const ScratchDir& dir, const std::string& name) {
  const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(descriptor, 0);
  struct sockaddr_un address {};
  address.sun_family = AF_UNIX;
  const std::string path = dir.file(name);
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(descriptor);
}

// A character device of the test's own where the test may make one (as root:
// the null device under another name), else the system's /dev/null, which a
// user without rights could not have replaced anyway.
std::string characterDevice(const ScratchDir& dir) {
  if (mknod(dir.file("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return "device";
  return "/dev/null";
}

// ---- what is not a regular file

TEST(DrawsHostile, WhatIsNotARegularFileIsRefusedAtOnceAndNothingChanges) {
  struct Row {
    const char* what;
    std::function<void(const ScratchDir&)> prepare;
    std::vector<std::string> arguments;  // "@device" stands for the character device
    std::string err;
    int exitCode;
  };
  const auto pipeNamed = [](const char* name) {
    return [name](const ScratchDir& dir) { ASSERT_EQ(mkfifo(dir.file(name).c_str(), 0644), 0); };
  };
  const auto folderNamed = [](const char* name) {
    return [name](const ScratchDir& dir) { std::filesystem::create_directory(dir.file(name)); };
  };
  const auto linkNamed = [](const char* name, const char* to) {
    return [name, to](const ScratchDir& dir) { ASSERT_EQ(symlink(to, dir.file(name).c_str()), 0); };
  };
  const auto nothing = [](const ScratchDir&) {};
  const std::vector<Row> rows = {
      {"check of a named pipe without a writer", pipeNamed("p"), {"check", "p"},
       "lottery-draws: cannot read p: it is a named pipe, not a regular file\n", 2},
      {"check of a directory", folderNamed("d"), {"check", "d"},
       "lottery-draws: cannot read d: it is a directory, not a regular file\n", 2},
      {"check of a device", nothing, {"check", "@device"},
       "lottery-draws: cannot read @device: it is a character device, not a regular file\n", 2},
      {"check of a link to a device", linkNamed("l", "/dev/zero"), {"check", "l"},
       "lottery-draws: cannot read l: it is a character device, not a regular file\n", 2},
      {"check of a socket", [](const ScratchDir& dir) { makeSocket(dir, "s"); }, {"check", "s"},
       "lottery-draws: cannot read s: it is a socket, not a regular file\n", 2},
      {"stats of a named pipe without a writer", pipeNamed("p"), {"stats", "p"},
       "lottery-draws: cannot read p: it is a named pipe, not a regular file\n", 2},
      {"import from a named pipe without a writer", pipeNamed("p"), withImport({"--output", "new.txt", "p"}),
       "lottery-draws: cannot read p: it is a named pipe, not a regular file\n", 2},
      {"import from an endless device", nothing, withImport({"--output", "new.txt", "/dev/zero"}),
       "lottery-draws: cannot read /dev/zero: it is a character device, not a regular file\n", 2},
      {"import from a directory", folderNamed("d"), withImport({"--output", "new.txt", "d"}),
       "lottery-draws: cannot read d: it is a directory, not a regular file\n", 2},
      {"import onto a device", nothing, withImport({"--force", "--output", "@device", "source.csv"}),
       "lottery-draws: cannot write @device: it is a character device, not a regular file\n", 2},
      {"import onto a device, not forced: no invitation to force it", nothing,
       withImport({"--output", "@device", "source.csv"}),
       "lottery-draws: cannot write @device: it is a character device, not a regular file\n", 2},
      {"import onto a link to a device", linkNamed("out", "/dev/null"),
       withImport({"--force", "--output", "out", "source.csv"}),
       "lottery-draws: cannot write out: it is a symbolic link; lottery-draws replaces only a regular file, so "
       "name the file itself\n",
       2},
      {"import onto a link to the draws file", linkNamed("out", "Tyraji.txt"),
       withImport({"--force", "--output", "out", "source.csv"}),
       "lottery-draws: cannot write out: it is a symbolic link; lottery-draws replaces only a regular file, so "
       "name the file itself\n",
       2},
      {"import onto a named pipe without a reader", pipeNamed("p"),
       withImport({"--force", "--output", "p", "source.csv"}),
       "lottery-draws: cannot write p: it is a named pipe, not a regular file\n", 2},
      {"import onto a socket", [](const ScratchDir& dir) { makeSocket(dir, "s"); },
       withImport({"--force", "--output", "s", "source.csv"}),
       "lottery-draws: cannot write s: it is a socket, not a regular file\n", 2},
      {"import onto a directory with a file in it", [](const ScratchDir& dir) {
         std::filesystem::create_directory(dir.file("d"));
         dir.write("d/kept", "kept\n");
       },
       withImport({"--force", "--output", "d/", "source.csv"}),
       "lottery-draws: cannot write d/: it is a directory, not a regular file\n", 2},
      {"import onto an existing file, not forced", nothing, withImport({"source.csv"}),
       "lottery-draws: Tyraji.txt is there already; give --force to replace it\n", 2},
      // The report is refused as import's draws file is, before the draws are counted.
      {"stats onto a device", nothing, {"stats", "--output", "@device"},
       "lottery-draws: cannot write @device: it is a character device, not a regular file\n", 2},
      {"stats onto a link to a device", linkNamed("out", "/dev/null"), {"stats", "--output", "out"},
       "lottery-draws: cannot write out: it is a symbolic link; lottery-draws replaces only a regular file, so "
       "name the file itself\n",
       2},
      {"stats onto a link to a report", [](const ScratchDir& dir) {
         dir.write("old.html", "old report\n");
         ASSERT_EQ(symlink("old.html", dir.file("out").c_str()), 0);
       },
       {"stats", "--output", "out"},
       "lottery-draws: cannot write out: it is a symbolic link; lottery-draws replaces only a regular file, so "
       "name the file itself\n",
       2},
      {"stats onto a link to the draws file", linkNamed("out", "Tyraji.txt"), {"stats", "--output", "out"},
       "lottery-draws: --output out is the draws file itself; name another file\n", 2},
      {"stats onto a named pipe without a reader", pipeNamed("p"), {"stats", "--output", "p"},
       "lottery-draws: cannot write p: it is a named pipe, not a regular file\n", 2},
      {"stats onto a socket", [](const ScratchDir& dir) { makeSocket(dir, "s"); }, {"stats", "--output", "s"},
       "lottery-draws: cannot write s: it is a socket, not a regular file\n", 2},
      {"stats onto a directory", folderNamed("d"), {"stats", "--output", "d"},
       "lottery-draws: cannot write d: it is a directory, not a regular file\n", 2},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("Tyraji.txt", kOldDraws);
    dir.write("source.csv", kSource);
    row.prepare(dir);
    const std::string device = characterDevice(dir);
    std::vector<std::string> arguments = row.arguments;
    for (std::string& argument : arguments) {
      if (argument == "@device") argument = device;
    }
    std::string err = row.err;
    const size_t at = err.find("@device");
    if (at != std::string::npos) err.replace(at, 7, device);
    const auto before = disk(dir);
    const auto started = std::chrono::steady_clock::now();
    const RunResult run = runDraws(dir, arguments);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(run.signal, 0) << row.what;
    EXPECT_EQ(run.exitCode, row.exitCode) << row.what;
    EXPECT_EQ(run.out, "") << row.what;
    EXPECT_EQ(run.err, err) << row.what;
    EXPECT_EQ(showDisk(disk(dir)), showDisk(before)) << row.what;
    // At once: nothing is read from a device or waited for on a pipe.
    EXPECT_LT(took, std::chrono::seconds(5)) << row.what;
  }
}

// ---- a file another program holds

// The lock lottery-digits takes on its report for its whole run, taken here by
// the test itself: an exclusive lock of the whole file, held by an open file.
struct HeldFile {
  int descriptor;
  explicit HeldFile(const std::string& path) : descriptor(open(path.c_str(), O_RDWR)) {
    EXPECT_GE(descriptor, 0);
    EXPECT_EQ(flock(descriptor, LOCK_EX | LOCK_NB), 0);
  }
  ~HeldFile() { close(descriptor); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
};

TEST(DrawsHostile, AFileAnotherProgramHoldsIsNotReplaced) {
  ScratchDir dir;
  dir.write("Tyraji.txt", kOldDraws);
  dir.write("Rezult.txt", "the report lottery-digits is writing\r\n");
  dir.write("source.csv", kSource);
  const auto before = disk(dir);
  {
    HeldFile report(dir.file("Rezult.txt"));
    const RunResult run = runDraws(dir, withImport({"--force", "--output", "Rezult.txt", "source.csv"}));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "lottery-draws: cannot replace Rezult.txt: it is in use by another program (lottery-digits, say); try "
              "again once it has ended\n");
    EXPECT_EQ(showDisk(disk(dir)), showDisk(before));
  }
  // Released, it is replaced.
  const RunResult run = runDraws(dir, withImport({"--force", "--output", "Rezult.txt", "source.csv"}));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(dir.read("Rezult.txt"), kNewDraws);
}

// A report that lottery-digits holds is not replaced by a stats report either;
// released, it is, but only with --force: it is no report of stats.
TEST(DrawsHostile, AFileAnotherProgramHoldsIsNotReplacedByAReport) {
  ScratchDir dir;
  dir.write("Tyraji.txt", kOldDraws);
  dir.write("Rezult.txt", "the report lottery-digits is writing\r\n");
  const auto before = disk(dir);
  {
    HeldFile report(dir.file("Rezult.txt"));
    const RunResult run = runDraws(dir, {"stats", "--output", "Rezult.txt"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "lottery-draws: cannot replace Rezult.txt: it is in use by another program (lottery-digits, say); try "
              "again once it has ended\n");
    EXPECT_EQ(showDisk(disk(dir)), showDisk(before));
  }
  const RunResult shown = runDraws(dir, {"stats"});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  const RunResult unforced = runDraws(dir, {"stats", "--output", "Rezult.txt"});
  EXPECT_EQ(unforced.exitCode, 2);
  EXPECT_EQ(unforced.err,
            "lottery-draws: Rezult.txt is there already, and stats did not write it; give --force to replace it\n");
  EXPECT_EQ(showDisk(disk(dir)), showDisk(before));
  const RunResult run = runDraws(dir, {"stats", "--output", "Rezult.txt", "--force"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.read("Rezult.txt"), shown.out);
}

// lottery-digits itself, started while an import holds its report, is refused
// its file and reports so, as it does for any file in use.
TEST(DrawsHostile, TheClaimIsTheOneLotteryDigitsTakes) {
  ScratchDir dir;
  dir.writeFiles(testing_support::workedExampleDraws(), "old report\r\n");
  HeldFile report(dir.file("Rezult.txt"));
  testing_support::RunOptions options;
  options.input = "3\n";
  const RunResult run = testing_support::runProgram(dir, options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("F6414"), std::string::npos) << testing_support::showBytes(run.err);
  EXPECT_EQ(dir.read("Rezult.txt"), "old report\r\n");
}

// The case as a user meets it: lottery-digits waiting at its prompt, its report
// open and claimed, and an import told to replace that report.
TEST(DrawsHostile, ARunningLotteryDigitsKeepsItsReport) {
  ScratchDir dir;
  dir.writeFiles(testing_support::workedExampleDraws(), "");
  dir.write("source.csv", kSource);
  // At its prompt, the files are open: the prompt ends without a line end.
  testing_support::RunOptions options;
  options.input = "2\n";
  options.inputAfter = testing_support::consolePrompt();
  options.timeoutSeconds = 20;
  RunResult run;
  options.whileRunning = [&] { run = runDraws(dir, withImport({"--force", "--output", "Rezult.txt", "source.csv"})); };
  const RunResult digits = testing_support::runProgram(dir, options);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err,
            "lottery-draws: cannot replace Rezult.txt: it is in use by another program (lottery-digits, say); try "
            "again once it has ended\n");
  // lottery-digits goes on, and its report is in the file it named.
  EXPECT_EQ(digits.exitCode, 0) << digits.signal;
  EXPECT_EQ(testing_support::showBytes(dir.read("Rezult.txt")),
            testing_support::showBytes(testing_support::workedExampleReport()));
}

// ---- what is replaced keeps what it was

TEST(DrawsHostile, AReplacedFileKeepsItsPermissions) {
  for (const mode_t mode : {0600, 0640, 0444}) {
    ScratchDir dir;
    dir.write("Tyraji.txt", kOldDraws);
    dir.write("source.csv", kSource);
    ASSERT_EQ(chmod(dir.file("Tyraji.txt").c_str(), mode), 0);
    const RunResult run = runDraws(dir, withImport({"--force", "source.csv"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    struct stat status {};
    ASSERT_EQ(stat(dir.file("Tyraji.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode);
    EXPECT_EQ(dir.read("Tyraji.txt"), kNewDraws);
  }
}

// A report is made to be made again: the second run replaces the first
// without being asked, the file keeping its permissions, and nothing else is
// left in the directory.
TEST(DrawsHostile, AReportIsReplacedKeepingItsPermissions) {
  for (const mode_t mode : {0600, 0640, 0444}) {
    ScratchDir dir;
    dir.write("Tyraji.txt", kOldDraws);
    dir.write("stats.html", kEarlierPage);
    ASSERT_EQ(chmod(dir.file("stats.html").c_str(), mode), 0);
    const RunResult shown = runDraws(dir, {"stats", "--format", "html"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const RunResult run = runDraws(dir, {"stats", "--format", "html", "--output", "stats.html"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    struct stat status {};
    ASSERT_EQ(stat(dir.file("stats.html").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode);
    EXPECT_EQ(dir.read("stats.html"), shown.out);
    EXPECT_EQ(disk(dir).size(), 2u) << showDisk(disk(dir));
  }
}

// A name at the system's limit of 255 bytes: the new file's own name, where it
// has one, does not lengthen it.
TEST(DrawsHostile, ANameAtTheLengthLimitIsWritten) {
  for (const size_t length : {250u, 255u}) {
    ScratchDir dir;
    dir.write("source.csv", kSource);
    const std::string name(length, 'a');
    const RunResult run = runDraws(dir, withImport({"--output", name, "source.csv"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dir.read(name), kNewDraws);
    // The source, the new file and the empty Rezult.txt import makes for lottery-digits.
    EXPECT_EQ(disk(dir).size(), 3u) << showDisk(disk(dir));
  }
  ScratchDir dir;
  dir.write("source.csv", kSource);
  const RunResult run = runDraws(dir, withImport({"--output", std::string(256, 'a'), "source.csv"}));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "lottery-draws: cannot write " + std::string(256, 'a') + ": File name too long\n");
  EXPECT_EQ(disk(dir).size(), 1u) << showDisk(disk(dir));
}

// ---- what a file of filler holds, and the language without a locale

// lottery-digits reads a file of nothing but NUL and Ctrl-Z bytes as empty; the
// user, who sees a file of some size, is told what it holds.
TEST(DrawsHostile, AFileOfFillerIsNamedForWhatItHolds) {
  struct Row {
    std::string bytes;
    std::vector<std::string> environment;
    std::string out;
  };
  const std::vector<std::string> russian = {"LC_ALL=C.UTF-8", "LANGUAGE=ru"};
  const Row rows[] = {
      {"", kEnglish, "f:1:1: the file is empty: the header and the draws are missing\nf: 1 problem\n"},
      {std::string(1, '\0'), kEnglish,
       "f:1:1: the file holds only 1 NUL or Ctrl-Z byte, which lottery-digits takes for the end of the file: the "
       "header and the draws are missing\nf: 1 problem\n"},
      {std::string("\0\x1A\0", 3), kEnglish,
       "f:1:1: the file holds only 3 NUL or Ctrl-Z bytes, which lottery-digits takes for the end of the file: the "
       "header and the draws are missing\nf: 1 problem\n"},
      {std::string(1 << 20, '\0'), russian,
       "f:1:1: в файле только 1048576 байтов NUL или Ctrl-Z, а их lottery-digits принимает за конец файла: "
       "заголовка и тиражей нет\nf: 1 ошибка\n"},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("f", row.bytes);
    testing_support::RunOptions options;
    options.program = LOTTERY_DRAWS_PROGRAM;
    options.arguments = {"check", "f"};
    options.environment = row.environment;
    const RunResult run = testing_support::runProgram(dir, options);
    EXPECT_EQ(run.exitCode, 1) << row.bytes.size();
    EXPECT_EQ(run.out, row.out) << row.bytes.size();
  }
}

// LANGUAGE alone chooses the language, also where no locale is set at all (the
// C locale, where the C library would leave it aside): the system's own words
// in a message come in that language too, not transliterated.
TEST(DrawsHostile, LanguageAloneChoosesTheMessagesInTheCLocale) {
  LOTTERY_TEST_NEEDS(std::filesystem::exists("/usr/share/locale/ru/LC_MESSAGES/libc.mo")
                         ? ""
                         : "the C library's Russian messages (Debian: libc-l10n)");
  struct Row {
    std::vector<std::string> environment;
    std::string err;
  };
  const std::vector<std::string> noLocale = {"LC_ALL=", "LANG=", "LC_MESSAGES=", "LC_CTYPE="};
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> environment = noLocale;
    environment.insert(environment.end(), more.begin(), more.end());
    return environment;
  };
  const std::string russian = "lottery-draws: не удаётся открыть none: Нет такого файла или каталога\n";
  const std::string english = "lottery-draws: cannot open none: No such file or directory\n";
  const Row rows[] = {
      {with({"LANGUAGE=ru"}), russian},
      {with({"LANGUAGE=ru", "LANG=C"}), russian},
      {with({"LANGUAGE=ru", "LC_ALL=POSIX"}), russian},
      {with({"LANGUAGE="}), english},
      {with({"LANGUAGE=ru", "LC_ALL=C.UTF-8"}), russian},
      {with({"LANGUAGE=en", "LC_ALL=C.UTF-8"}), english},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    testing_support::RunOptions options;
    options.program = LOTTERY_DRAWS_PROGRAM;
    options.arguments = {"check", "none"};
    options.environment = row.environment;
    const RunResult run = testing_support::runProgram(dir, options);
    std::string shown;
    for (const std::string& variable : row.environment) shown += variable + " ";
    EXPECT_EQ(run.exitCode, 2) << shown;
    EXPECT_EQ(run.err, row.err) << shown;
  }
}

// A file's name that holds a terminal's control sequence or a bidirectional
// override reaches no message as it is, in any command: the escape and the
// override are shown as escapes, and the rest as typed.
TEST(DrawsHostile, NamesAreShownSafelyByEveryCommand) {
  const std::string name = "a\033]0;owned\a\u202Etxt.exe";
  const std::string shown = "a\\x1B]0;owned\\x07\\u202Etxt.exe";
  struct Row {
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
  };
  const std::vector<Row> rows = {
      {{"check", name}, "", "lottery-draws: cannot open " + shown + ": No such file or directory\n"},
      {{"check", name + "bad"}, shown + "bad:2:9: a blank in number 2 (columns 9-10) is read as 0\n" + shown +
                                    "bad: 1 problem\n", ""},
      {{"check", name + "good"}, shown + "good: no problems found\n", ""},
      {{"stats", name}, "", "lottery-draws: cannot open " + shown + ": No such file or directory\n"},
      {{"stats", name + "bad"}, "", shown + "bad:2:9: a blank in number 2 (columns 9-10) is read as 0\n" + shown +
                                        "bad: 1 problem\n"
                                        "lottery-draws: stats counts a draws file only once check finds no problem "
                                        "in it\n"},
      {{"stats", "--draws", "5", name + "good"}, "", "lottery-draws: --draws 5, but " + shown + "good holds 1 draw\n"},
      {{"stats", "--output", name + "good", name + "good"}, "",
       "lottery-draws: --output " + shown + "good is the draws file itself; name another file\n"},
      {{"stats", "--output", name + "dir", name + "good"}, "",
       "lottery-draws: cannot write " + shown + "dir: it is a directory, not a regular file\n"},
      {{"ticket", "--file", name + "good", "1", "3"}, "",
       "lottery-draws: 3 is not in the pool of " + shown + "good: its numbers are 1 to 2\n"},
      {{"ticket", "--file", name + "bad", "1"}, "",
       shown + "bad:2:9: a blank in number 2 (columns 9-10) is read as 0\n" + shown +
           "bad: 1 problem\nlottery-draws: ticket counts a draws file only once check finds no problem in it\n"},
      {{"ticket", "--file", name + "good", "1\033[2J"}, "",
       "lottery-draws: \"1\\x1B[2J\" is not a number of the ticket\n"},
      {{"import", "--numbers", "1", "--pool", "2", "--oldest-first", name}, "",
       "lottery-draws: cannot open " + shown + ": No such file or directory\n"},
      {{"import", "--numbers", "1", "--pool", "2", "--oldest-first", "--output", name + "good", "source.csv"}, "",
       "lottery-draws: " + shown + "good is there already; give --force to replace it\n"},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write(name + "bad", " 3 45\r\n   1  01 0203\r\n");
    dir.write(name + "good", " 1  2\r\n   1  01\r\n");
    dir.write("source.csv", "1\n");
    std::filesystem::create_directory(dir.file(name + "dir"));
    const RunResult run = runDraws(dir, row.arguments);
    EXPECT_EQ(testing_support::showBytes(run.err), testing_support::showBytes(row.err)) << row.arguments[0];
    EXPECT_EQ(testing_support::showBytes(run.out.substr(0, row.out.size())), testing_support::showBytes(row.out))
        << row.arguments[0];
  }
  // The report names the file as the messages do.
  ScratchDir dir;
  dir.write(name, " 1  2\r\n   1  01\r\n");
  const RunResult text = runDraws(dir, {"stats", name});
  EXPECT_EQ(text.out.substr(0, text.out.find(':')), shown.substr(0, shown.find(':')));
  EXPECT_EQ(text.out.find('\033'), std::string::npos);
  EXPECT_EQ(text.out.find("\u202E"), std::string::npos);
}

// A Ukrainian locale chooses the Ukrainian messages, as a Russian one the
// Russian: LANG or LC_ALL alone, and LANGUAGE, when given, outweighs them. The
// locale is made for the test from the C library's definitions, as a Debian
// user has it made by dpkg-reconfigure locales.
TEST(DrawsHostile, AUkrainianLocaleChoosesTheUkrainianMessages) {
  LOTTERY_TEST_NEEDS(std::filesystem::exists("/usr/share/i18n/locales/uk_UA")
                         ? ""
                         : "the C library's locale definitions (Debian: locales)");
  ScratchDir locales;
  const std::string made = "localedef -i uk_UA -f UTF-8 '" + locales.file("uk_UA.UTF-8") + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(made.c_str()), 0) << made;
  const std::string locationOfLocales = "LOCPATH=" + locales.path;
  struct Row {
    std::vector<std::string> environment;
    std::string firstLine;
  };
  const Row rows[] = {
      {{"LANG=uk_UA.UTF-8", "LC_ALL=", "LC_MESSAGES=", "LANGUAGE="}, "Tyraji.txt: помилок немає"},
      {{"LC_ALL=uk_UA.UTF-8", "LANGUAGE="}, "Tyraji.txt: помилок немає"},
      {{"LANG=uk_UA.UTF-8", "LC_ALL=", "LC_MESSAGES=", "LANGUAGE=ru"}, "Tyraji.txt: ошибок нет"},
      {{"LANG=C.UTF-8", "LC_ALL=", "LC_MESSAGES=", "LANGUAGE=uk"}, "Tyraji.txt: помилок немає"},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("Tyraji.txt", kNewDraws);
    testing_support::RunOptions options;
    options.program = LOTTERY_DRAWS_PROGRAM;
    options.arguments = {"check"};
    options.environment = row.environment;
    options.environment.push_back(locationOfLocales);
    const RunResult run = testing_support::runProgram(dir, options);
    std::string shown;
    for (const std::string& variable : row.environment) shown += variable + " ";
    EXPECT_EQ(run.exitCode, 0) << shown << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), row.firstLine) << shown;
  }
}

// ---- signals

// The history of a long lottery, large enough that an import takes a while.
const std::vector<std::string> kLongImport = {"import", "--numbers", "6", "--pool", "45"};

std::vector<std::string> withLongImport(std::vector<std::string> rest) {
  std::vector<std::string> arguments = kLongImport;
  arguments.insert(arguments.end(), rest.begin(), rest.end());
  return arguments;
}

std::string longHistory() {
  std::string text;
  std::mt19937 numbers(7);
  for (int draw = 1; draw <= 300000; ++draw) {
    text += std::to_string(draw);
    for (int k = 0; k < 6; ++k) text += "," + std::to_string(1 + k * 7 + static_cast<int>(numbers() % 7));
    text += '\n';
  }
  return text;
}

// The import run with the signal sent after the pause.
RunResult signalledDraws(const ScratchDir& dir, const std::vector<std::string>& arguments, int number,
                         std::chrono::microseconds pause) {
  testing_support::RunOptions options;
  options.program = LOTTERY_DRAWS_PROGRAM;
  options.arguments = arguments;
  options.environment = kEnglish;
  options.signalNumber = number;
  options.signalAfter = pause;
  options.timeoutSeconds = 20;
  return testing_support::runProgram(dir, options);
}

// Killed at random moments of an import: the process ends by the signal (or
// has finished first), and the directory holds what it held or the whole new
// file, and nothing else. SIGINT, SIGTERM and SIGHUP come to an import that
// replaces a file, whose new file has a temporary name for the two calls that
// put it in place; SIGKILL, which no program can answer, to one that makes a new
// file, which has no name at all until it has its own.
TEST(DrawsHostile, AnImportKilledAnywhereLeavesNothingBehind) {
  ScratchDir dir;
  dir.write("source.csv", longHistory());
  const RunResult whole = runDraws(dir, withLongImport({"--output", "whole.txt", "source.csv"}));
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  const std::string newDraws = dir.read("whole.txt");
  std::filesystem::remove(dir.file("whole.txt"));
  // How long a whole import takes here: the kills fall across all of it.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(runDraws(dir, withLongImport({"--output", "timed.txt", "source.csv"})).exitCode, 0);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::filesystem::remove(dir.file("timed.txt"));

  std::mt19937 moments(20);
  int killed = 0;
  for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    const bool replacing = number != SIGKILL;
    for (int run = 0; run < 10; ++run) {
      std::filesystem::remove(dir.file("Tyraji.txt"));
      if (replacing) dir.write("Tyraji.txt", kOldDraws);
      const auto before = disk(dir);
      const RunResult child =
          signalledDraws(dir, replacing ? withLongImport({"--force", "source.csv"}) : withLongImport({"source.csv"}),
                         number, std::chrono::microseconds(moments() % (span.count() + 1)));
      const std::string what = std::string(strsignal(number)) + ", run " + std::to_string(run);
      auto after = disk(dir);
      const bool whole = dir.exists("Tyraji.txt") && dir.read("Tyraji.txt") == newDraws;
      if (child.signal != 0) {
        ++killed;
        EXPECT_EQ(child.signal, number) << what;
      } else {
        EXPECT_EQ(child.exitCode, 0) << what;
        EXPECT_TRUE(whole) << what;
      }
      // The whole new file stands for the old one, or for none.
      if (whole) {
        after.erase("Tyraji.txt");
        const auto old = before.find("Tyraji.txt");
        if (old != before.end()) after.insert(*old);
      }
      EXPECT_EQ(showDisk(after), showDisk(before)) << what;
    }
  }
  EXPECT_GT(killed, 0) << "every import ended before its signal";
}

// Which openat of the run (counted from 1 among them, as strace counts) makes the
// unnamed file, found by a traced run, so that strace can make that one fail as
// on a file system without unnamed files.
int unnamedOpen(const ScratchDir& dir, const std::vector<std::string>& arguments) {
  const RunResult traced = runDraws(dir, arguments, testing_support::tracer(dir.file("opens"), 0));
  EXPECT_EQ(traced.exitCode, 0) << traced.err;
  const std::vector<testing_support::TracedCall> calls = testing_support::readTrace(dir.read("opens"));
  std::filesystem::remove(dir.file("opens"));
  for (const testing_support::TracedCall& call : calls) {
    if (call.name == "openat" && call.arguments.size() > 2 && call.arguments[2].find("O_TMPFILE") != std::string::npos) {
      return call.ordinal;
    }
  }
  ADD_FAILURE() << "no unnamed file made";
  return 0;
}

// The injection that makes that openat fail as on a file system without unnamed files.
std::vector<std::string> withoutUnnamedFiles(int open) {
  return {"openat:error=EOPNOTSUPP:when=" + std::to_string(open)};
}

// Which call of the name (counted from 1 among them) is the first made on the
// new file, found by a traced run with the same injections: another part of
// the process (a sanitizer's runtime, say) may write before the program does.
std::string firstOnTheNewFile(const ScratchDir& dir, const std::vector<std::string>& arguments, const char* call,
                              const std::vector<std::string>& injections) {
  std::vector<std::string> wrapper = testing_support::tracer(dir.file("calls"), 0);
  const std::vector<std::string> options = testing_support::injected(injections);
  wrapper.insert(wrapper.end(), options.begin(), options.end());
  const RunResult traced = runDraws(dir, arguments, wrapper);
  EXPECT_EQ(traced.exitCode, 0) << traced.err;
  const std::vector<testing_support::TracedCall> calls = testing_support::readTrace(dir.read("calls"));
  std::filesystem::remove(dir.file("calls"));
  for (const testing_support::TracedCall& traced : calls) {
    if (traced.name != call || traced.arguments.empty()) continue;
    const std::string& handle = traced.arguments[0];
    const bool unnamed = handle.find(testing_support::kDeletedMark) != std::string::npos;
    if (testing_support::handleOf(handle) >= 0 &&
        (unnamed || testing_support::pathOf(handle).find("/.draws-") != std::string::npos)) {
      return std::to_string(traced.ordinal);
    }
  }
  ADD_FAILURE() << "no " << call << " on the new file";
  return "1";
}

// Each step of making the file failing in turn, with unnamed files and
// without: the message names the failure, and the disk is as it was.
TEST(DrawsHostile, AFailedStepOfWritingLeavesNothingBehind) {
  LOTTERY_TEST_NEEDS(testing_support::missingTracer());
  struct Row {
    bool unnamedFiles;
    bool force;
    const char* call;
    const char* error;
    const char* words;
  };
  const Row rows[] = {
      {true, false, "write", "ENOSPC", "No space left on device"},
      {true, true, "fchmod", "EPERM", "Operation not permitted"},
      {true, false, "linkat", "EIO", "Input/output error"},
      {true, true, "linkat", "EIO", "Input/output error"},
      {true, true, "rename", "EXDEV", "Invalid cross-device link"},
      {false, false, "write", "EDQUOT", "Disk quota exceeded"},
      {false, false, "fsync", "EIO", "Input/output error"},
      {false, false, "link", "EIO", "Input/output error"},
      {false, true, "rename", "EIO", "Input/output error"},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("source.csv", kSource);
    // The old file where one is replaced, else none: before each traced run.
    const auto reset = [&] {
      if (row.force) {
        dir.write("Tyraji.txt", kOldDraws);
      } else {
        std::filesystem::remove(dir.file("Tyraji.txt"));
      }
    };
    const std::vector<std::string> arguments =
        row.force ? withImport({"--force", "source.csv"}) : withImport({"source.csv"});
    reset();
    const int open = unnamedOpen(dir, arguments);
    reset();
    const std::vector<std::string> injections =
        row.unnamedFiles ? std::vector<std::string>{} : withoutUnnamedFiles(open);
    const std::string when = std::string(row.call) == "write"
                                 ? firstOnTheNewFile(dir, arguments, row.call, injections)
                                 : std::string("1");
    reset();
    std::vector<std::string> all = {std::string(row.call) + ":error=" + row.error + ":when=" + when};
    all.insert(all.end(), injections.begin(), injections.end());
    const std::vector<std::string> wrapper = testing_support::injector(all);
    const std::string what = std::string(row.unnamedFiles ? "unnamed, " : "named, ") + row.call + " " + row.error +
                             (row.force ? ", forced" : "");
    const auto before = disk(dir);
    const RunResult run = runDraws(dir, arguments, wrapper);
    EXPECT_EQ(run.exitCode, 2) << what;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_EQ(run.err, std::string("lottery-draws: cannot write Tyraji.txt: ") + row.words + "\n") << what;
    EXPECT_EQ(showDisk(disk(dir)), showDisk(before)) << what;
  }
}

// The signal at the very steps where the new file has a name of its own, and
// the same where the file system has no unnamed files: the temporary name is
// removed. strace delivers the signal as the step is taken, and makes the
// unnamed file's creation fail as on such a file system.
TEST(DrawsHostile, ASignalWhileTheNewFileHasATemporaryNameRemovesIt) {
  LOTTERY_TEST_NEEDS(testing_support::missingTracer());
  struct Row {
    const char* what;
    bool unnamedFiles;
    const char* signalAt;  // the call after which the signal comes
    const char* signal;
    int number;
    bool mayBeWhole;  // the call itself puts the whole file in place
  };
  const Row rows[] = {
      {"unnamed, interrupted once linked to its temporary name", true, "linkat", "INT", SIGINT, false},
      {"unnamed, terminated as it is renamed", true, "rename", "TERM", SIGTERM, true},
      {"no unnamed files, interrupted as it is stored", false, "fsync", "INT", SIGINT, false},
      {"no unnamed files, hung up as it is written", false, "write", "HUP", SIGHUP, false},
      {"no unnamed files, terminated as it is renamed", false, "rename", "TERM", SIGTERM, true},
      {"unnamed, quit (Ctrl-\\) once linked to its temporary name", true, "linkat", "QUIT", SIGQUIT, false},
      {"unnamed, the first user signal once linked to its temporary name", true, "linkat", "USR1", SIGUSR1, false},
      {"no unnamed files, the second user signal as it is stored", false, "fsync", "USR2", SIGUSR2, false},
      {"no unnamed files, an alarm as it is written", false, "write", "ALRM", SIGALRM, false},
      {"no unnamed files, quit as it is renamed", false, "rename", "QUIT", SIGQUIT, true},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("source.csv", kSource);
    dir.write("Tyraji.txt", kOldDraws);
    const std::vector<std::string> arguments = withImport({"--force", "source.csv"});
    const int open = unnamedOpen(dir, arguments);
    dir.write("Tyraji.txt", kOldDraws);
    const std::vector<std::string> injections =
        row.unnamedFiles ? std::vector<std::string>{} : withoutUnnamedFiles(open);
    const std::string when = std::string(row.signalAt) == "write"
                                 ? firstOnTheNewFile(dir, arguments, row.signalAt, injections)
                                 : std::string("1");
    dir.write("Tyraji.txt", kOldDraws);
    std::vector<std::string> all = {std::string(row.signalAt) + ":signal=" + row.signal + ":when=" + when};
    all.insert(all.end(), injections.begin(), injections.end());
    // SIGQUIT ends with a core, which would be one more file in the folder.
    std::vector<std::string> wrapper = {"sh", "-c", "ulimit -c 0 && exec \"$0\" \"$@\""};
    const std::vector<std::string> injector = testing_support::injector(all);
    wrapper.insert(wrapper.end(), injector.begin(), injector.end());
    const auto before = disk(dir);
    const RunResult run = runDraws(dir, arguments, wrapper);
    EXPECT_EQ(run.signal, row.number) << row.what << ": " << run.err;
    auto after = disk(dir);
    if (row.mayBeWhole && dir.read("Tyraji.txt") == kNewDraws) after["Tyraji.txt"] = before.at("Tyraji.txt");
    EXPECT_EQ(showDisk(after), showDisk(before)) << row.what;
  }
  // And without the signal, the file system without unnamed files gets the
  // whole file under its name, a long one too, and nothing else.
  ScratchDir dir;
  dir.write("source.csv", kSource);
  const std::string name(250, 'b');
  const std::vector<std::string> arguments = withImport({"--output", name, "source.csv"});
  const int open = unnamedOpen(dir, arguments);
  std::filesystem::remove(dir.file(name));
  const RunResult run = runDraws(dir, arguments, testing_support::injector(withoutUnnamedFiles(open)));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(dir.read(name), kNewDraws);
  // The source, the new file and the empty Rezult.txt import makes for lottery-digits.
  EXPECT_EQ(disk(dir).size(), 3u) << showDisk(disk(dir));
}

// Under nohup, or a shell's trap '' that does the same for any signal, each
// signal the run was started to ignore stays ignored: it comes at the step
// where a temporary name stands, and the run finishes with the whole file.
TEST(DrawsHostile, ASignalIgnoredFromTheStartStaysIgnored) {
  LOTTERY_TEST_NEEDS(testing_support::missingTracer());
  for (const char* signal : {"HUP", "INT", "QUIT", "TERM", "USR1", "USR2", "ALRM"}) {
    ScratchDir dir;
    dir.write("source.csv", kSource);
    dir.write("Tyraji.txt", kOldDraws);
    std::vector<std::string> wrapper = {"sh", "-c", std::string("trap '' ") + signal + " && exec \"$0\" \"$@\""};
    const std::vector<std::string> injector =
        testing_support::injector({std::string("rename:signal=") + signal + ":when=1"});
    wrapper.insert(wrapper.end(), injector.begin(), injector.end());
    const RunResult run = runDraws(dir, withImport({"--force", "source.csv"}), wrapper);
    EXPECT_EQ(run.signal, 0) << signal;
    EXPECT_EQ(run.exitCode, 0) << signal << ": " << run.err;
    EXPECT_EQ(dir.read("Tyraji.txt"), kNewDraws) << signal;
    // The source, the new file and the empty Rezult.txt import makes for lottery-digits.
    EXPECT_EQ(disk(dir).size(), 3u) << signal << showDisk(disk(dir));
  }
}

// A file size limit (`ulimit -f`, which leaves SIGXFSZ to end the process)
// makes the write fail as a full disk would: the message, exit 2, the old file
// as it was and nothing new beside it.
TEST(DrawsHostile, AFileSizeLimitIsAFailedWrite) {
  for (const bool force : {false, true}) {
    ScratchDir dir;
    const std::string history = longHistory();
    dir.write("source.csv", history.substr(0, history.find('\n', 20000) + 1));
    if (force) dir.write("Tyraji.txt", kOldDraws);
    const auto before = disk(dir);
    testing_support::RunOptions options;
    options.program = LOTTERY_DRAWS_PROGRAM;
    options.arguments = force ? withLongImport({"--force", "source.csv"}) : withLongImport({"source.csv"});
    options.environment = kEnglish;
    options.fileSizeLimit = 4096;
    const RunResult run = testing_support::runProgram(dir, options);
    EXPECT_EQ(run.signal, 0) << force;
    EXPECT_EQ(run.exitCode, 2) << force;
    EXPECT_EQ(run.out, "") << force;
    EXPECT_EQ(run.err, "lottery-draws: cannot write Tyraji.txt: File too large\n") << force;
    auto after = disk(dir);
    // The empty Rezult.txt import makes for lottery-digits, first of all.
    if (!force) after.erase("Rezult.txt");
    EXPECT_EQ(showDisk(after), showDisk(before)) << force;
  }
}

// A report is written as a draws file is: a failure or a signal at its steps,
// with unnamed files and without, leaves the earlier report as it was and
// nothing beside it.
TEST(DrawsHostile, AReportFailingOrSignalledLeavesTheEarlierOne) {
  LOTTERY_TEST_NEEDS(testing_support::missingTracer());
  struct Row {
    bool unnamedFiles;
    const char* call;
    std::string injection;  // what strace does at the call: error=... or signal=...
    std::string err;        // empty where the signal ends the run
    int signal;
  };
  const Row rows[] = {
      {true, "write", "error=ENOSPC", "lottery-draws: cannot write stats.txt: No space left on device\n", 0},
      {true, "fchmod", "error=EPERM", "lottery-draws: cannot write stats.txt: Operation not permitted\n", 0},
      {false, "fsync", "error=EIO", "lottery-draws: cannot write stats.txt: Input/output error\n", 0},
      {true, "linkat", "signal=INT", "", SIGINT},
      {false, "write", "signal=HUP", "", SIGHUP},
      {false, "fsync", "signal=TERM", "", SIGTERM},
  };
  const std::vector<std::string> arguments = {"stats", "--output", "stats.txt"};
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("Tyraji.txt", kOldDraws);
    dir.write("stats.txt", kEarlierText);
    const int open = unnamedOpen(dir, arguments);
    dir.write("stats.txt", kEarlierText);
    const std::vector<std::string> injections =
        row.unnamedFiles ? std::vector<std::string>{} : withoutUnnamedFiles(open);
    const std::string when = std::string(row.call) == "write"
                                 ? firstOnTheNewFile(dir, arguments, row.call, injections)
                                 : std::string("1");
    dir.write("stats.txt", kEarlierText);
    std::vector<std::string> all = {std::string(row.call) + ":" + row.injection + ":when=" + when};
    all.insert(all.end(), injections.begin(), injections.end());
    const std::vector<std::string> wrapper = testing_support::injector(all);
    const std::string what = std::string(row.unnamedFiles ? "unnamed, " : "named, ") + row.call + " " + row.injection;
    const auto before = disk(dir);
    const RunResult run = runDraws(dir, arguments, wrapper);
    EXPECT_EQ(run.signal, row.signal) << what << ": " << run.err;
    if (row.signal == 0) {
      EXPECT_EQ(run.exitCode, 2) << what;
      EXPECT_EQ(run.out, "") << what;
      EXPECT_EQ(run.err, row.err) << what;
    }
    EXPECT_EQ(showDisk(disk(dir)), showDisk(before)) << what;
  }
}

// ---- standard output closed or full

// The program with its standard output closed, as `>&-` in a shell leaves it.
RunResult runWithStdoutClosed(const ScratchDir& dir, const std::string& program,
                              const std::vector<std::string>& arguments, const std::string& input = "") {
  testing_support::RunOptions options;
  options.program = program;
  options.arguments = arguments;
  options.environment = kEnglish;
  options.input = input;
  options.wrapper = {"sh", "-c", "exec \"$0\" \"$@\" >&-"};
  return testing_support::runProgram(dir, options);
}

TEST(DrawsHostile, AClosedOrFullStandardOutputIsAFailedWrite) {
  // Closed as `>&-` leaves it, /dev/full, or a pipe whose reader has gone
  // (`| head -0`), which without SIGPIPE ignored would end the run silently.
  enum class End : uint8_t { closed, full, readerGone };
  struct Row {
    const char* what;
    End end;
    std::vector<std::string> arguments;
    std::string err;
  };
  const std::string written = "lottery-draws: Tyraji.txt is written, but its summary cannot be written to the "
                              "standard output\n";
  const Row rows[] = {
      {"version, closed", End::closed, {"--version"}, "lottery-draws: cannot write the standard output\n"},
      {"version, full", End::full, {"--version"}, "lottery-draws: cannot write the standard output\n"},
      {"check, closed", End::closed, {"check"}, "lottery-draws: cannot write the standard output\n"},
      {"import, closed", End::closed, withImport({"source.csv"}), written},
      {"import, full", End::full, withImport({"source.csv"}), written},
      {"stats, closed", End::closed, {"stats"}, "lottery-draws: cannot write the standard output\n"},
      {"stats, full", End::full, {"stats", "--format", "html"}, "lottery-draws: cannot write the standard output\n"},
      {"help, reader gone", End::readerGone, {"--help"}, "lottery-draws: cannot write the standard output\n"},
      {"check, reader gone", End::readerGone, {"check"}, "lottery-draws: cannot write the standard output\n"},
      {"import, reader gone", End::readerGone, withImport({"source.csv"}), written},
      {"stats, reader gone", End::readerGone, {"stats", "--format", "csv"},
       "lottery-draws: cannot write the standard output\n"},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("source.csv", kSource);
    if (row.arguments[0] == "check" || row.arguments[0] == "stats") dir.write("Tyraji.txt", kNewDraws);
    RunResult run;
    if (row.end == End::closed) {
      run = runWithStdoutClosed(dir, LOTTERY_DRAWS_PROGRAM, row.arguments);
    } else {
      testing_support::RunOptions options;
      options.program = LOTTERY_DRAWS_PROGRAM;
      options.arguments = row.arguments;
      options.environment = kEnglish;
      options.stdoutToDevFull = row.end == End::full;
      options.closeStdoutReader = row.end == End::readerGone;
      run = testing_support::runProgram(dir, options);
    }
    EXPECT_EQ(run.signal, 0) << row.what;
    EXPECT_EQ(run.exitCode, 2) << row.what;
    EXPECT_EQ(run.err, row.err) << row.what;
    if (row.err == written) {
      // The file is whole, and a retry is refused for it as the message foretold.
      EXPECT_EQ(dir.read("Tyraji.txt"), kNewDraws) << row.what;
      // The source, the new file and the empty Rezult.txt import makes for lottery-digits.
      EXPECT_EQ(disk(dir).size(), 3u) << row.what << showDisk(disk(dir));
    }
  }
}

TEST(LotteryDigitsHostile, AClosedStandardOutputIsAFailedWrite) {
  ScratchDir dir;
  RunResult run = runWithStdoutClosed(dir, testing_support::programPath(), {"-V"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "lottery-digits: the answer could not be written to standard output\r\n");
  dir.writeFiles(testing_support::workedExampleDraws(), "");
  run = runWithStdoutClosed(dir, testing_support::programPath(), {}, "52\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(testing_support::showBytes(run.err),
            testing_support::showBytes(
                testing_support::runErrorReport(6421, "WRITE", "CON", "Write refused by the system")));
}

}  // namespace
