// The block discipline seen from outside: the built program run under strace, and
// every system call on its two files, the keyboard and the screen checked.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/facilities.h"
#include "tests/support/run_program.h"
#include "tests/support/trace.h"

namespace {

using namespace testing_support;

using Call = TracedCall;

// The result's first word: a number, a handle or "?".
std::string resultWord(const Call& call) { return call.result.substr(0, call.result.find_first_of(" <")); }

bool onHandle(const Call& call, int handle) { return !call.arguments.empty() && handleOf(call.arguments[0]) == handle; }

// How an open asks for the file: its access, and any flag that would create,
// empty or append to it.
std::string openMode(const std::string& flags) {
  std::string mode = flags.substr(0, flags.find('|'));
  for (const char* flag : {"O_CREAT", "O_TRUNC", "O_APPEND"}) {
    if (flags.find(flag) != std::string::npos) mode += std::string(" ") + flag;
  }
  return mode;
}

// A call on a file, in a few words: what it asks for and what it got.
std::string describe(const Call& call) {
  const auto argument = [&call](size_t index) {
    return index < call.arguments.size() ? call.arguments[index] : std::string("?");
  };
  const std::string result = resultWord(call);
  if (call.name == "openat") return "openat " + openMode(argument(2)) + " = " + (result == "-1" ? "-1" : "handle");
  if (call.name == "newfstatat" || call.name == "fstat" || call.name == "statx") return "fstat = " + result;
  if (call.name == "read" || call.name == "write") return call.name + " " + argument(2) + " = " + result;
  if (call.name == "ftruncate" || call.name == "lseek" || call.name == "flock") {
    return call.name + " " + argument(1) + " = " + result;
  }
  if (call.name == "close") return "close = " + result;
  return call.line;
}

// Every call that names the file, by its name or by a handle open on it.
std::vector<std::string> callsOnFile(const std::vector<Call>& calls, const std::string& name) {
  std::vector<std::string> found;
  for (const Call& call : calls) {
    bool names = call.result.find(name) != std::string::npos;
    for (const std::string& piece : call.arguments) names = names || piece.find(name) != std::string::npos;
    if (names) found.push_back(describe(call));
  }
  return found;
}

std::vector<std::string> reads(int count, int size) {
  return std::vector<std::string>(static_cast<size_t>(count), "read 1024 = " + std::to_string(size));
}

std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A connect: the open, one question of what the file is (a directory, a pipe or
// a socket is refused), and the claim that is never waited for: shared by the
// runs that read the draws, the report one run's alone.
const std::vector<std::string> kDrawsConnect = {"openat O_RDWR = handle", "fstat = 0", "flock LOCK_SH|LOCK_NB = 0"};
const std::vector<std::string> kReportConnect = {"openat O_RDWR = handle", "fstat = 0", "flock LOCK_EX|LOCK_NB = 0"};

class SyscallsE2eTest : public ::testing::Test {
 protected:
  void SetUp() override { LOTTERY_TEST_NEEDS(missingTracer()); }

  // Runs the program under strace; the trace comes back parsed.
  std::vector<Call> traced(const ScratchDir& dir, RunOptions options, RunResult& result) const {
    options.wrapper = tracer(dir.file("trace"), 0);
    result = runProgram(dir, options);
    return readTrace(dir.read("trace"));
  }
};

TEST_F(SyscallsE2eTest, AWholeRunMakesOnlyTheCallsItNeedsInWholeBlocks) {
  // Seventy empty lines before the number: the keyboard's input spans two blocks.
  std::string typed;
  for (int line = 0; line < 70; ++line) typed += "\r\n";
  typed += "52\r\n";
  RunOptions options;
  options.input = typed;

  ScratchDir plain;
  plain.writeFiles(exampleFile("Tyraji.txt"), "");
  const RunResult untraced = runProgram(plain, options);
  ASSERT_EQ(untraced.exitCode, 0) << showBytes(untraced.err);
  const std::string report = plain.read("Rezult.txt");
  ASSERT_GT(report.size(), 1024u);
  ASSERT_LT(report.size(), 2048u);

  ScratchDir dir;
  dir.write("Tyraji.txt", exampleFile("Tyraji.txt"));
  dir.write("Rezult.txt", std::string(5000, 'x'));  // old content, longer than the report
  RunResult result;
  const std::vector<Call> calls = traced(dir, options, result);
  ASSERT_EQ(result.exitCode, 0) << showBytes(result.err);
  EXPECT_EQ(result.out, untraced.out);
  EXPECT_EQ(dir.read("Rezult.txt"), report);

  // The header and 52 draws lie in the first two of the file's five blocks; the
  // rest is never asked for.
  EXPECT_EQ(callsOnFile(calls, "Tyraji.txt"), joined(kDrawsConnect, joined(reads(2, 1024), {"close = 0"})));
  // Cut once, at the first output, then one whole block and, at close, the rest.
  const std::string rest = std::to_string(report.size() - 1024);
  EXPECT_EQ(callsOnFile(calls, "Rezult.txt"),
            joined(kReportConnect, {"ftruncate 0 = 0", "write 1024 = 1024", "write " + rest + " = " + rest,
                                    "close = 0"}));

  // The standard handles are asked what they are; the keyboard is read in blocks
  // of 132 bytes; nothing goes to standard error.
  std::vector<std::string> keyboardReads;
  std::vector<Call> screenWrites;
  for (const Call& call : calls) {
    for (int handle = 0; handle <= 2; ++handle) {
      if (!onHandle(call, handle)) continue;
      if (call.name == "fcntl" || call.name == "ioctl") continue;
      if (handle == 0 && call.name == "read") {
        keyboardReads.push_back(describe(call));
      } else if (handle == 1 && call.name == "write") {
        screenWrites.push_back(call);
      } else {
        ADD_FAILURE() << "Unexpected call on handle " << handle << ": " << describe(call);
      }
    }
  }
  EXPECT_EQ(keyboardReads, (std::vector<std::string>{"read 132 = 132", "read 132 = 12"}));

  // Each console record is at most two writes: its line movement (CR LF) and its
  // text, which is never split. The stop message goes whole with its line end.
  size_t at = 0;
  int movements = 0;
  int texts = 0;
  bool lastWasText = false;
  for (const Call& call : screenWrites) {
    ASSERT_EQ(resultWord(call), call.arguments.at(2));
    const std::string bytes = result.out.substr(at, static_cast<size_t>(call.value));
    at += bytes.size();
    if (bytes == "\r\n") {
      ++movements;
      lastWasText = false;
    } else if (bytes == "Stop - Program terminated.\r\n") {
      lastWasText = false;
    } else {
      EXPECT_EQ(bytes.find_first_of("\r\n"), std::string::npos) << showBytes(bytes);
      EXPECT_FALSE(lastWasText) << "A record's text in two writes: " << showBytes(bytes);
      ++texts;
      lastWasText = true;
    }
  }
  EXPECT_EQ(at, result.out.size());
  // 23 records, ten of them with text; each but the first (empty, no line open
  // yet) begins with its line movement. Then the stop's and the closing's line ends.
  EXPECT_EQ(texts, 10);
  EXPECT_EQ(movements, 22 + 2);
}

TEST_F(SyscallsE2eTest, TheDrawsFileIsReadInWholeBlocksUpToTheLastLineNeeded) {
  // The first draw line is 5000 bytes long, its CR LF included.
  const std::string firstDraw = "   1  051219233841";
  const std::string longLine =
      " 6 45\r\n" + firstDraw + std::string(5000 - firstDraw.size() - 2, 'x') + "\r\n   2  031422273045\r\n";
  const std::string bundled = exampleFile("Tyraji.txt");
  ASSERT_EQ(bundled.size(), 4999u);
  const struct {
    std::string draws;
    const char* typed;
    std::vector<std::string> reads;
  } cases[] = {
      // Typed 0: only the header is read.
      {bundled, "0\n", reads(1, 1024)},
      {bundled, "52\n", reads(2, 1024)},
      // Every draw: up to the file's end, the last block short.
      {bundled, "156\n", joined(reads(4, 1024), reads(1, 4999 - 4096))},
      // A draw line longer than a block is read through, block after block.
      {longLine, "2\n", joined(reads(4, 1024), reads(1, static_cast<int>(longLine.size()) - 4096))},
  };
  for (const auto& row : cases) {
    ScratchDir dir;
    dir.writeFiles(row.draws, "");
    RunOptions options;
    options.input = row.typed;
    RunResult result;
    const std::vector<Call> calls = traced(dir, options, result);
    EXPECT_EQ(callsOnFile(calls, "Tyraji.txt"), joined(kDrawsConnect, joined(row.reads, {"close = 0"}))) << row.typed;
  }
}

}  // namespace
