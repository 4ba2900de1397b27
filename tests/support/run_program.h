// Running the built program, or a routine, in a child process in a scratch
// directory and capturing its ends; what a test needs of the machine; and
// showing bytes readably.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// A fresh directory under the system's temporary folder, removed with its files.
struct ScratchDir {
  std::string path;
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string file(const std::string& name) const { return path + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  // The two files of a run: the draws file "Tyraji.txt" and the report file
  // "Rezult.txt" with what an earlier run left in it.
  void writeFiles(const std::string& draws, const std::string& report) const;
  std::string read(const std::string& name) const;  // whatever rights the file was left with
  bool exists(const std::string& name) const;
  bool isRegularFile(const std::string& name) const;  // not a link, a directory, a pipe...
};

struct RunOptions {
  std::string input;              // bytes on standard input (a pipe)
  bool stdoutToDevFull = false;   // standard output on /dev/full
  bool closeStdoutReader = false; // standard output a pipe whose reader is gone
  long fileSizeLimit = -1;        // RLIMIT_FSIZE in bytes, SIGXFSZ left as `ulimit -f` leaves it
  // Run as a user whom file permissions bind: nobody when the tests run as root
  // (needs what missingOtherUser checks), else the user running them.
  bool unprivileged = false;
  int openFilesLimit = -1;        // RLIMIT_NOFILE
  std::vector<std::string> wrapper; // a command put before the program (strace, say)
  std::string program;            // empty: the program under test
  std::vector<std::string> arguments;    // the program's own arguments
  std::vector<std::string> environment;  // NAME=value set for the program, the rest as the tests have it
  // Standard output is read up to this many bytes, then its reader goes away
  // (as `| head -1` does); only then is the input written, so that the program
  // meets the closed pipe at a known point.
  long stdoutBytesBeforeClose = -1;
  int timeoutSeconds = 120;       // then the child is killed (a hang shows as SIGKILL)
  // Standard input and output a terminal of their own (a pseudo-terminal, with
  // its line editing and echo, output processing off), standard error a pipe.
  // The output is then all the terminal shows, the echo of the input included.
  // The child runs under a session leader that, once it has ended, takes what
  // is left to be read on the terminal (RunResult::leftover), as a shell would.
  bool onTerminal = false;
  // When not empty, the input is written only once standard output shows this.
  std::string inputAfter;
  // Done once while the program runs, as soon as its input is due (after
  // inputAfter, when that is given), before the input is written: what a test
  // does beside a program that is waiting.
  std::function<void()> whileRunning;
  // A signal sent to the program this long after its start, unless it has
  // ended by then; 0 for none.
  int signalNumber = 0;
  std::chrono::microseconds signalAfter{0};
};

struct RunResult {
  std::string out;
  std::string err;
  int exitCode = -1;   // -1 when killed by a signal
  int signal = 0;
  long maxResidentKb = 0;  // the child's peak resident memory
  std::string leftover;    // on a terminal: input still unread when the child ended
};

// Runs the program with the scratch directory as its current directory.
RunResult runProgram(const ScratchDir& dir, const RunOptions& options);

// Runs the routine in a forked child set up as runProgram sets up the program
// (standard handles, limits, unprivileged; not the wrapper), in dir when one is
// given. The routine is meant to end the process; one that returns ends the
// child with kRoutineReturned.
constexpr int kRoutineReturned = 250;
RunResult runInChild(const std::function<void()>& routine, const RunOptions& options = {},
                     const ScratchDir* dir = nullptr);

// The program path the tests were built against.
std::string programPath();

// A file of the bundled examples (examples/), its bytes.
std::string exampleFile(const std::string& name);

// What a test needs of the machine that the machine may lack, for
// LOTTERY_TEST_NEEDS (facilities.h): each says what is missing, in words, or
// gives "" when all is there.
std::string missingTracer();     // strace, installed and allowed to trace
std::string missingOtherUser();  // a user whom file permissions bind (RunOptions::unprivileged)

// UTF-8 text to code page 866 (for expected texts written readably in the tests).
std::string cp866(const std::string& utf8);
// Code page 866 to UTF-8 by the system's own converter: what a UTF-8 screen
// must show, found independently of the program's table.
std::string utf8Of866(const std::string& bytes);
// Code page 866 to UTF-8, with CR, LF and other control bytes made visible, for
// failure messages.
std::string showBytes(const std::string& bytes);

// The value right-aligned in a field of the width given, as the program's
// integer fields and the draws file's columns hold it.
std::string rightAligned(long value, size_t width);

// The draws file of the worked example, and the answer typed for it.
std::string workedExampleDraws();

}  // namespace testing_support
