// Files shared between runs, one file under two names, and what is no file: a
// second run never cuts the report of the first, a report that is the draws
// file is refused before either is touched, and a named pipe or a socket is
// refused at once instead of being waited on.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/expected_texts.h"
#include "tests/support/run_program.h"

namespace {

using namespace testing_support;

const std::string kOldReport = "the report of an earlier run\r\n";

std::string openError(int number, const std::string& name, const std::string& message) {
  return "\r\nrun-time error F" + std::to_string(number) + ": OPEN(" + name + ")\r\n- " + message + "\r\n";
}

const std::string kDenied = "Access to the file denied";
const std::string kInvalid = "File cannot be opened for the access asked for";

off_t sizeOf(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

TEST(Sharing, ASecondRunIsRefusedTheReportOfARunUnderWayWhichEndsWhole) {
  ScratchDir dir;
  dir.write("Tyraji.txt", workedExampleDraws());
  dir.write("Rezult.txt", kOldReport);
  // The first run's keyboard is a named pipe that the test holds: the run waits
  // at its prompt, both files connected, until the number is written.
  ASSERT_EQ(mkfifo(dir.file("keyboard").c_str(), 0600), 0);
  RunOptions paused;
  paused.wrapper = {"/bin/sh", "-c", "exec \"$0\" < keyboard"};
  RunResult first;
  std::thread firstRun([&] { first = runProgram(dir, paused); });
  const int keyboard = open(dir.file("keyboard").c_str(), O_WRONLY);
  ASSERT_GE(keyboard, 0);
  // The first output on the report cuts it, after both connects: from then on
  // the first run holds its files.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (sizeOf(dir.file("Rezult.txt")) != 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(sizeOf(dir.file("Rezult.txt")), 0);

  RunOptions typed;
  typed.input = "2\n";
  const RunResult second = runProgram(dir, typed);
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(showBytes(second.err), showBytes(openError(6414, "Rezult.txt", kDenied)));
  EXPECT_EQ(second.out, "");

  // Meanwhile another run may read the same draws, for a report of its own.
  ScratchDir other;
  ASSERT_EQ(link(dir.file("Tyraji.txt").c_str(), other.file("Tyraji.txt").c_str()), 0);
  other.write("Rezult.txt", kOldReport);
  const RunResult reader = runProgram(other, typed);
  EXPECT_EQ(reader.exitCode, 0) << showBytes(reader.err);
  EXPECT_EQ(showBytes(other.read("Rezult.txt")), showBytes(workedExampleReport()));

  ASSERT_EQ(write(keyboard, "2\n", 2), 2);
  close(keyboard);
  firstRun.join();
  EXPECT_EQ(first.exitCode, 0) << showBytes(first.err);
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(showBytes(first.out), showBytes(workedExampleConsole()));
  EXPECT_EQ(showBytes(dir.read("Rezult.txt")), showBytes(workedExampleReport()));
}

TEST(Sharing, AReportThatIsTheDrawsFileIsRefusedAndBothNamesKeepTheirBytes) {
  const struct {
    const char* what;
    std::function<int(const ScratchDir&)> makeLink;
  } cases[] = {
      {"a hard link",
       [](const ScratchDir& dir) { return link(dir.file("Tyraji.txt").c_str(), dir.file("Rezult.txt").c_str()); }},
      {"a symbolic link",
       [](const ScratchDir& dir) { return symlink("Tyraji.txt", dir.file("Rezult.txt").c_str()); }},
  };
  for (const auto& row : cases) {
    ScratchDir dir;
    dir.write("Tyraji.txt", workedExampleDraws());
    ASSERT_EQ(row.makeLink(dir), 0) << row.what;
    RunOptions options;
    options.input = "2\n";
    const RunResult run = runProgram(dir, options);
    EXPECT_EQ(run.exitCode, 1) << row.what;
    EXPECT_EQ(showBytes(run.err), showBytes(openError(6414, "Rezult.txt", kDenied))) << row.what;
    EXPECT_EQ(run.out, "") << row.what;
    EXPECT_EQ(dir.read("Tyraji.txt"), workedExampleDraws()) << row.what;
    struct stat draws, report;
    ASSERT_EQ(stat(dir.file("Tyraji.txt").c_str(), &draws), 0);
    ASSERT_EQ(stat(dir.file("Rezult.txt").c_str(), &report), 0);
    EXPECT_EQ(draws.st_ino, report.st_ino) << row.what;
  }
}

// A named pipe or a socket under the name of one of the files, with or without
// a program at its other end. A run that waited on the pipe would wait for ever;
// the deadline is many times what a refusal takes.
TEST(Sharing, ANamedPipeOrASocketIsRefusedAtItsConnectAtOnce) {
  enum class Kind { pipeAlone, pipeWithOtherEnd, socket };
  const struct {
    const char* what;
    const char* name;
    Kind kind;
  } cases[] = {
      {"a named pipe as the draws file", "Tyraji.txt", Kind::pipeAlone},
      {"a named pipe with a writer as the draws file", "Tyraji.txt", Kind::pipeWithOtherEnd},
      {"a socket as the draws file", "Tyraji.txt", Kind::socket},
      {"a named pipe as the report file", "Rezult.txt", Kind::pipeAlone},
      {"a named pipe with a reader as the report file", "Rezult.txt", Kind::pipeWithOtherEnd},
      {"a socket as the report file", "Rezult.txt", Kind::socket},
  };
  for (const auto& row : cases) {
    ScratchDir dir;
    const std::string drawsName = "Tyraji.txt";
    if (row.name != drawsName) dir.write("Tyraji.txt", workedExampleDraws());
    if (row.name == drawsName) dir.write("Rezult.txt", kOldReport);
    const std::string path = dir.file(row.name);
    int otherEnd = -1;
    if (row.kind == Kind::socket) {
      otherEnd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address = {};
      address.sun_family = AF_UNIX;
      ASSERT_LT(path.size(), sizeof address.sun_path);
      path.copy(address.sun_path, path.size());
      ASSERT_EQ(bind(otherEnd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << row.what;
      ASSERT_EQ(listen(otherEnd, 1), 0);
    } else {
      ASSERT_EQ(mkfifo(path.c_str(), 0666), 0) << row.what;
      chmod(path.c_str(), 0666);
      if (row.kind == Kind::pipeWithOtherEnd) {
        // Both ends held by the test: the draws wait in the pipe to be read.
        otherEnd = open(path.c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(otherEnd, 0);
        const std::string draws = workedExampleDraws();
        if (row.name == drawsName) {
          ASSERT_EQ(write(otherEnd, draws.data(), draws.size()), ssize_t(draws.size()));
        }
      }
    }
    RunOptions options;
    options.input = "2\n";
    options.timeoutSeconds = 5;
    const RunResult run = runProgram(dir, options);
    EXPECT_EQ(run.signal, 0) << row.what;
    EXPECT_EQ(run.exitCode, 1) << row.what;
    EXPECT_EQ(showBytes(run.err), showBytes(openError(6412, row.name, kInvalid))) << row.what;
    EXPECT_EQ(run.out, "") << row.what;
    if (row.name == drawsName) {
      EXPECT_EQ(dir.read("Rezult.txt"), kOldReport) << row.what;
    } else {
      EXPECT_EQ(dir.read("Tyraji.txt"), workedExampleDraws()) << row.what;
    }
    if (row.kind == Kind::pipeWithOtherEnd) {
      // Nothing was taken from the pipe, and nothing put into it.
      char bytes[256];
      const ssize_t got = read(otherEnd, bytes, sizeof bytes);
      const std::string left = got > 0 ? std::string(bytes, size_t(got)) : "";
      EXPECT_EQ(left, row.name == drawsName ? workedExampleDraws() : "") << row.what;
    }
    if (otherEnd >= 0) close(otherEnd);
  }
}

TEST(Sharing, ADeviceIsNotClaimedSoALockHeldOnItRefusesNothing) {
  ScratchDir dir;
  dir.write("Tyraji.txt", workedExampleDraws());
  ASSERT_EQ(symlink("/dev/null", dir.file("Rezult.txt").c_str()), 0);
  // The device held and locked by someone else, as another run would if it
  // claimed devices, changes nothing.
  const int held = open("/dev/null", O_RDWR);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  RunOptions options;
  options.input = "2\n";
  const RunResult run = runProgram(dir, options);
  close(held);
  EXPECT_EQ(run.exitCode, 0) << showBytes(run.err);
  EXPECT_EQ(showBytes(run.out), showBytes(workedExampleConsole()));
}

}  // namespace
