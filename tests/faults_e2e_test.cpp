// Faults of the system, end to end: every open, read, write, cut to length and
// close of a normal run made to fail in turn (strace's system-call fault
// injection), too many open files, and standard output that goes away. Each
// failure ends with one numbered report and exit code 1, the console and
// "Rezult.txt" keeping what was completed before it; an interrupted call is
// made again and changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/support/expected_texts.h"
#include "tests/support/facilities.h"
#include "tests/support/run_program.h"
#include "tests/support/trace.h"

namespace {

using namespace testing_support;

const std::string kOldReport = "the report of an earlier run, which a failed cut leaves in place\r\n";

// One call of the program's own, as the trace of a normal run shows it.
struct Call {
  std::string name;
  int ordinal = 0;         // its number among the calls of that name since the start (strace's when=)
  bool onConsole = false;  // made on standard output
  std::string unit;        // the unit's name: "CON", "Tyraji.txt" or "Rezult.txt"
  bool closing = false;    // made after the stop message, while the units are closed
  bool afterCut = false;   // made after "Rezult.txt" was cut at its first output
  size_t outBefore = 0;    // bytes on standard output before the call
  size_t reportBefore = 0; // bytes written to "Rezult.txt" before the call
  std::string text() const { return name + " #" + std::to_string(ordinal) + " on " + unit; }
};

struct NormalRun {
  std::vector<Call> calls;
  RunResult result;
  std::string report;
};

void prepareFiles(const ScratchDir& dir) {
  dir.writeFiles(workedExampleDraws(), kOldReport);
}

RunOptions workedExampleOptions() {
  RunOptions options;
  options.input = "2\n";
  options.timeoutSeconds = 60;
  return options;
}

// The normal run of the worked example, traced: its files' and the console's
// calls, from the program's first call of its own on.
NormalRun traceNormalRun() {
  ScratchDir dir;
  prepareFiles(dir);
  RunOptions options = workedExampleOptions();
  options.wrapper = tracer(dir.file("trace"), 64);
  NormalRun normal;
  normal.result = runProgram(dir, options);
  normal.report = dir.read("Rezult.txt");
  std::map<int, std::string> units = {{0, "CON"}, {1, "CON"}, {2, "standard error"}};
  bool started = false;
  bool closing = false;
  bool afterCut = false;
  size_t out = 0;
  size_t report = 0;
  for (const TracedCall& traced : readTrace(dir.read("trace"))) {
    const std::string& name = traced.name;
    // Ignoring the broken pipe signal is the program's first step.
    if (name == "rt_sigaction" && !traced.arguments.empty() && traced.arguments[0] == "SIGPIPE") started = true;
    if (!started) continue;
    if (name != "openat" && name != "read" && name != "write" && name != "lseek" && name != "ftruncate" &&
        name != "close") {
      continue;
    }
    Call call;
    call.name = name;
    call.ordinal = traced.ordinal;
    call.closing = closing;
    call.afterCut = afterCut;
    call.outBefore = out;
    call.reportBefore = report;
    const int handle = traced.arguments.empty() ? -1 : handleOf(traced.arguments[0]);
    call.onConsole = handle == 1;
    if (name == "openat") {
      call.unit = unquoted(traced.arguments.at(1));
      units[handleOf(traced.result)] = call.unit;
    } else {
      call.unit = units.count(handle) ? units[handle] : "handle " + std::to_string(handle);
    }
    normal.calls.push_back(call);
    if (name == "ftruncate") afterCut = true;
    if (name == "write" && handle == 1) out += static_cast<size_t>(traced.value);
    if (name == "write" && call.unit == "Rezult.txt") report += static_cast<size_t>(traced.value);
    if (name == "write" && unquoted(traced.arguments.at(1)).rfind("Stop - Program terminated.", 0) == 0) closing = true;
  }
  return normal;
}

// The worked example run with the calls made to fail as the injections say
// (strace's NAME:error=ERRNO:when=N).
struct FaultedRun {
  RunResult result;
  std::string report;
};

FaultedRun runInjected(const std::vector<std::string>& injections) {
  ScratchDir dir;
  prepareFiles(dir);
  RunOptions options = workedExampleOptions();
  options.wrapper = injector(injections);
  FaultedRun run;
  run.result = runProgram(dir, options);
  run.report = dir.read("Rezult.txt");
  return run;
}

std::string injection(const Call& call, const char* error, const std::string& when = "") {
  return call.name + ":error=" + error + ":when=" + (when.empty() ? std::to_string(call.ordinal) : when);
}

class FaultsE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LOTTERY_TEST_NEEDS(missingTracer());
    normal = traceNormalRun();
    ASSERT_EQ(normal.result.exitCode, 0) << showBytes(normal.result.err);
    ASSERT_EQ(normal.report, workedExampleReport());
    ASSERT_FALSE(normal.calls.empty()) << "no call of the program's own in the trace";
  }

  std::vector<Call> callsNamed(std::initializer_list<const char*> names) const {
    std::vector<Call> found;
    for (const Call& call : normal.calls) {
      for (const char* name : names) {
        if (call.name == name) found.push_back(call);
      }
    }
    return found;
  }

  // The run with the call failing: one report, exit 1, and no more on the
  // console or in the report than a run that stops at that call leaves there.
  void expectOneReport(const Call& call, const char* error, const std::string& expectedErr) const {
    const FaultedRun run = runInjected({injection(call, error)});
    const std::string what = call.text() + " failing with " + error;
    EXPECT_EQ(run.result.signal, 0) << what;
    EXPECT_EQ(run.result.exitCode, 1) << what;
    EXPECT_EQ(showBytes(run.result.err), showBytes(expectedErr)) << what;
    // The console up to the call; a line still open then is ended when the
    // console is closed.
    const std::string& out = run.result.out;
    EXPECT_EQ(normal.result.out.compare(0, out.size(), out), 0) << what << ": " << showBytes(out);
    const bool onConsole = call.name == "write" && call.onConsole;
    EXPECT_GE(out.size(), call.outBefore) << what;
    EXPECT_LE(out.size(), call.outBefore + (onConsole ? 0 : 2)) << what;
    if (!call.afterCut) {
      // A failure up to the cut, the cut's own included, leaves the old content.
      EXPECT_EQ(showBytes(run.report), showBytes(kOldReport)) << what;
      return;
    }
    // Every record completed before the failure, and on a failed write of the
    // report nothing more than what the system had taken.
    EXPECT_EQ(normal.report.compare(0, run.report.size(), run.report), 0) << what << ": " << showBytes(run.report);
    EXPECT_GE(run.report.size(), call.reportBefore) << what;
    if (call.unit == "Rezult.txt" && call.name == "write") {
      EXPECT_EQ(run.report.size(), call.reportBefore) << what;
    } else {
      EXPECT_TRUE(run.report.empty() || run.report.substr(run.report.size() - 2) == "\r\n") << what;
    }
  }

  NormalRun normal;
};

TEST_F(FaultsE2eTest, EveryCallInterruptedOrAskedToWaitIsMadeAgainAndChangesNothing) {
  for (const Call& call : normal.calls) {
    std::vector<const char*> errors = {"EINTR"};
    if (call.name == "read" || call.name == "write") errors.push_back("EAGAIN");
    for (const char* error : errors) {
      const FaultedRun run = runInjected({injection(call, error)});
      const std::string what = call.text() + " failing with " + error;
      EXPECT_EQ(run.result.exitCode, 0) << what << ": " << showBytes(run.result.err);
      EXPECT_EQ(showBytes(run.result.err), "") << what;
      EXPECT_TRUE(run.result.out == normal.result.out) << what << ": " << showBytes(run.result.out);
      EXPECT_TRUE(run.report == normal.report) << what << ": " << showBytes(run.report);
    }
  }
}

TEST_F(FaultsE2eTest, EveryWriteThatFailsEndsWithOneReport) {
  const std::vector<Call> writes = callsNamed({"write"});
  ASSERT_GE(writes.size(), 10u);
  for (const Call& call : writes) {
    const std::string statement = call.closing ? "CLOSE" : "WRITE";
    expectOneReport(call, "EIO", runErrorReport(6421, statement, call.unit, "Write refused by the system"));
    expectOneReport(call, "EPIPE", runErrorReport(6421, statement, call.unit, "Write refused by the system"));
    expectOneReport(call, "ENOSPC", runErrorReport(6422, statement, call.unit, "Disk full"));
  }
}

TEST_F(FaultsE2eTest, EveryReadCutAndCloseThatFailsEndsWithOneReport) {
  const std::vector<Call> calls = callsNamed({"read", "ftruncate", "lseek", "close"});
  int cuts = 0;
  for (const Call& call : calls) {
    if (call.name == "read") {
      expectOneReport(call, "EIO", runErrorReport(6500, "READ", call.unit, "Read failed"));
    } else if (call.name == "close") {
      expectOneReport(call, "EIO", runErrorReport(6421, "CLOSE", call.unit, "Write refused by the system"));
      expectOneReport(call, "ENOSPC", runErrorReport(6422, "CLOSE", call.unit, "Disk full"));
    } else {
      // The cut (and a move, where a run makes one) is part of the first output.
      ++cuts;
      expectOneReport(call, "EIO", runErrorReport(6421, "WRITE", call.unit, "Write refused by the system"));
      expectOneReport(call, "EPERM", runErrorReport(6421, "WRITE", call.unit, "Write refused by the system"));
      expectOneReport(call, "ENOSPC", runErrorReport(6422, "WRITE", call.unit, "Disk full"));
    }
  }
  EXPECT_EQ(cuts, 1);
  std::vector<std::string> read;
  for (const Call& call : callsNamed({"read"})) read.push_back(call.unit);
  std::vector<std::string> closed;
  for (const Call& call : callsNamed({"close"})) closed.push_back(call.unit);
  EXPECT_EQ(read, (std::vector<std::string>{"CON", "Tyraji.txt"}));
  EXPECT_EQ(closed, (std::vector<std::string>{"Tyraji.txt", "Rezult.txt"}));
}

TEST_F(FaultsE2eTest, EveryOpenThatFailsEndsWithTheErrorOfItsFailure) {
  const std::vector<Call> opens = callsNamed({"openat"});
  ASSERT_EQ(opens.size(), 2u);
  const std::string invalid = "File cannot be opened for the access asked for";
  const struct {
    const char* error;
    int number;
    const char* message;
  } failures[] = {
      {"ENOENT", 6416, "File not found"},
      {"ENOTDIR", 6416, "File not found"},
      {"EACCES", 6414, "Access to the file denied"},
      {"EMFILE", 6417, "Too many open files"},
      {"ENFILE", 6417, "Too many open files"},
      {"EISDIR", 6412, invalid.c_str()},
      {"EIO", 6412, invalid.c_str()},
  };
  for (const Call& open : opens) {
    for (const auto& failure : failures) {
      // All three attempts, read-write, read-only and write-only, fail.
      const std::string attempts = std::to_string(open.ordinal) + ".." + std::to_string(open.ordinal + 2);
      const FaultedRun run = runInjected({injection(open, failure.error, attempts)});
      const std::string what = open.text() + " failing with " + failure.error;
      EXPECT_EQ(run.result.signal, 0) << what;
      EXPECT_EQ(run.result.exitCode, 1) << what;
      EXPECT_EQ(showBytes(run.result.err), showBytes(runErrorReport(failure.number, "OPEN", open.unit, failure.message)))
          << what;
      EXPECT_EQ(showBytes(run.result.out), "") << what;
      EXPECT_EQ(showBytes(run.report), showBytes(kOldReport)) << what;
    }
  }
  // Read-write refused once: the draws file is read through a read-only
  // connection, but the report cannot be written through one.
  const FaultedRun draws = runInjected({injection(opens[0], "EACCES")});
  EXPECT_EQ(draws.result.exitCode, 0) << showBytes(draws.result.err);
  EXPECT_EQ(draws.result.out, normal.result.out);
  EXPECT_EQ(draws.report, normal.report);
  const FaultedRun report = runInjected({injection(opens[1], "EACCES")});
  EXPECT_EQ(report.result.exitCode, 1);
  EXPECT_EQ(showBytes(report.result.err), showBytes(runErrorReport(6421, "WRITE", "Rezult.txt", "Write refused by the system")));
  EXPECT_EQ(showBytes(report.result.out), showBytes(consoleTitle() + "\r\n"));
  EXPECT_EQ(showBytes(report.report), showBytes(kOldReport));
}

TEST(FaultsE2e, TooManyOpenFilesIsReportedForTheFileThatFoundNoHandle) {
  ScratchDir dir;
  prepareFiles(dir);
  RunOptions options = workedExampleOptions();
  // The three standard handles and the draws file's.
  options.openFilesLimit = 4;
  const RunResult result = runProgram(dir, options);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(showBytes(result.err), showBytes(runErrorReport(6417, "OPEN", "Rezult.txt", "Too many open files")));
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(dir.read("Rezult.txt"), kOldReport);
}

std::string upToTheRead() { return consoleTitle() + consolePrompt(); }

TEST(FaultsE2e, StandardOutputThatGoesAwayIsAFailedWriteOnTheConsole) {
  const std::string refused = runErrorReport(6421, "WRITE", "CON", "Write refused by the system");
  const struct {
    const char* what;
    std::function<void(RunOptions&)> set;
    std::string out;
    std::string err;
    std::string report;
  } cases[] = {
      {"a pipe whose reader has gone", [](RunOptions& options) { options.closeStdoutReader = true; }, "", refused,
       kOldReport},
      // As `| head -1`: the reader takes what it wants, here all that comes
      // before the typed number, and goes while the program waits for it.
      {"a reader that goes after the prompt",
       [](RunOptions& options) { options.stdoutBytesBeforeClose = static_cast<long>(upToTheRead().size()); },
       upToTheRead(), refused, workedExampleReportUpToTheTopFive()},
      {"a full disk", [](RunOptions& options) { options.stdoutToDevFull = true; }, "",
       runErrorReport(6422, "WRITE", "CON", "Disk full"), kOldReport},
  };
  for (const auto& row : cases) {
    ScratchDir dir;
    prepareFiles(dir);
    RunOptions options = workedExampleOptions();
    row.set(options);
    const RunResult result = runProgram(dir, options);
    EXPECT_EQ(result.signal, 0) << row.what;
    EXPECT_EQ(result.exitCode, 1) << row.what;
    EXPECT_EQ(showBytes(result.err), showBytes(row.err)) << row.what;
    EXPECT_EQ(showBytes(result.out), showBytes(row.out)) << row.what;
    EXPECT_EQ(showBytes(dir.read("Rezult.txt")), showBytes(row.report)) << row.what;
  }
}

}  // namespace
