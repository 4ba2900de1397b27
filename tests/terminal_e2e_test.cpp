// The program at a terminal: standard input and output both a pseudo-terminal,
// the number typed at the prompt as a user would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "tests/support/expected_texts.h"
#include "tests/support/facilities.h"
#include "tests/support/run_program.h"

namespace {

using namespace testing_support;

struct TerminalRun {
  std::string screen;  // every byte the terminal showed: the program's output and the echo
  std::string err;
  int exitCode = -1;
};

// Runs the program with a pseudo-terminal as its standard input and output and a
// pipe as its standard error; once the screen shows prompt, types the keys.
TerminalRun runOnTerminal(const ScratchDir& dir, const std::string& prompt, const std::string& keys) {
  TerminalRun run;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return run;
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  if (terminal < 0) return run;
  // Output processing off, so the program's bytes reach the screen unchanged; the
  // line editing and the echo stay as a terminal has them.
  termios settings;
  tcgetattr(terminal, &settings);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tcsetattr(terminal, TCSANOW, &settings);
  int errPipe[2];
  if (pipe(errPipe) != 0) return run;
  const std::string program = testing_support::programPath();

  const pid_t child = fork();
  if (child == 0) {
    setsid();
    ioctl(terminal, TIOCSCTTY, 0);
    if (chdir(dir.path.c_str()) != 0) _exit(200);
    dup2(terminal, 0);
    dup2(terminal, 1);
    dup2(errPipe[1], 2);
    for (int fd : {master, terminal, errPipe[0], errPipe[1]}) close(fd);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(201);
  }
  close(terminal);
  close(errPipe[1]);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool typed = false;
  for (;;) {
    if (!typed && run.screen.find(prompt) != std::string::npos) {
      if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) break;
      typed = true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      break;
    }
    pollfd waiting = {master, POLLIN, 0};
    if (poll(&waiting, 1, 100) <= 0) continue;
    char chunk[4096];
    const ssize_t got = read(master, chunk, sizeof chunk);
    // Once the program has ended and the terminal has no other user, reading fails.
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      break;
    }
    run.screen.append(chunk, static_cast<size_t>(got));
  }
  close(master);

  char chunk[4096];
  for (ssize_t got; (got = read(errPipe[0], chunk, sizeof chunk)) > 0;) {
    run.err.append(chunk, static_cast<size_t>(got));
  }
  close(errPipe[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string promptLine() { return cp866("    ВВЕДИТЕ КОЛИЧЕСТВО ТИРАЖЕЙ") + "\r\n"; }

TEST(Terminal, NumberTypedBelowThePromptAndTheProgramWritesWhatItWritesRedirected) {
  LOTTERY_TEST_NEEDS(testing_support::pseudoTerminalProblem());
  ScratchDir atTerminal;
  atTerminal.write("Tyraji.txt", testing_support::workedExampleDraws());
  atTerminal.write("Rezult.txt", "");
  // The terminal turns the Enter key into the line end that it echoes.
  const TerminalRun terminal = runOnTerminal(atTerminal, promptLine(), "2\r");

  ScratchDir redirected;
  redirected.write("Tyraji.txt", testing_support::workedExampleDraws());
  redirected.write("Rezult.txt", "");
  RunOptions options;
  options.input = "2\r\n";
  const RunResult piped = runProgram(redirected, options);

  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(terminal.exitCode, 0) << terminal.err;
  EXPECT_EQ(terminal.err, "");
  // The echo stands on the line below the prompt; without it, the screen holds
  // exactly the bytes of the redirected run.
  const std::string echoed = promptLine() + "2\n";
  const size_t prompt = terminal.screen.find(echoed);
  ASSERT_NE(prompt, std::string::npos) << showBytes(terminal.screen);
  std::string programBytes = terminal.screen;
  programBytes.erase(prompt + promptLine().size(), 2);
  EXPECT_EQ(showBytes(programBytes), showBytes(piped.out));
  EXPECT_EQ(atTerminal.read("Rezult.txt"), redirected.read("Rezult.txt"));
}

TEST(Terminal, TypedLineThatDoesNotFitOrTheEndOfInputEndsTheRun) {
  LOTTERY_TEST_NEEDS(testing_support::pseudoTerminalProblem());
  struct Row {
    std::string keys;
    std::string echo;
    int error;
    std::string message;
  };
  const std::vector<Row> rows = {
      {std::string(200, '1') + "\r", std::string(200, '1') + "\n", 6407,
       "Typed line too long for the console buffer"},
      // Ctrl-D on an empty line.
      {"\x04", "", 6501, "End of file met before all values were read"},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("Tyraji.txt", testing_support::workedExampleDraws());
    dir.write("Rezult.txt", "old report");
    const TerminalRun run = runOnTerminal(dir, promptLine(), row.keys);
    EXPECT_EQ(run.exitCode, 1) << showBytes(run.screen);
    EXPECT_EQ(run.err, "\r\nrun-time error F" + std::to_string(row.error) + ": READ(CON)\r\n- " +
                           row.message + "\r\n");
    EXPECT_NE(run.screen.find(promptLine() + row.echo), std::string::npos) << showBytes(run.screen);
    EXPECT_EQ(showBytes(dir.read("Rezult.txt")), showBytes(titleOnlyReport()));
  }
}

}  // namespace
