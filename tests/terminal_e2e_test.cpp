// The program at a terminal: standard input and output both a pseudo-terminal,
// the number typed at the prompt as a user would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/expected_texts.h"
#include "tests/support/facilities.h"
#include "tests/support/run_program.h"

namespace {

using namespace testing_support;

struct TerminalRun {
  std::string screen;    // every byte the terminal showed: the program's output and the echo
  std::string err;
  int exitCode = -1;
  std::string leftover;  // typed bytes still waiting to be read on the terminal after the exit
};

struct TerminalOptions {
  std::string locale = "C";  // LC_ALL of the run, which decides what the screen is shown
  std::vector<std::string> arguments;
};

// Runs the program with a terminal as its standard input and output and a pipe
// as its standard error; once the screen shows prompt, types the keys. The
// program runs under a session leader of its own that, once the program has
// ended, takes whatever is still there to be read on the terminal, as the shell
// would.
TerminalRun runOnTerminal(const ScratchDir& dir, const std::string& prompt, const std::string& keys,
                          const TerminalOptions& terminal = {}) {
  RunOptions options;
  options.onTerminal = true;
  options.input = keys;
  options.inputAfter = prompt;
  options.environment = {"LC_ALL=" + terminal.locale};
  options.arguments = terminal.arguments;
  options.timeoutSeconds = 20;
  const RunResult result = runProgram(dir, options);
  return {result.out, result.err, result.exitCode, result.leftover};
}

TEST(Terminal, NumberTypedBelowThePromptAndTheProgramWritesWhatItWritesRedirected) {
  LOTTERY_TEST_NEEDS(testing_support::pseudoTerminalProblem());
  ScratchDir atTerminal;
  atTerminal.writeFiles(testing_support::workedExampleDraws(), "");
  // The terminal turns the Enter key into the line end that it echoes.
  const TerminalRun terminal = runOnTerminal(atTerminal, promptLine(), "2\r");

  ScratchDir redirected;
  redirected.writeFiles(testing_support::workedExampleDraws(), "");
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
    dir.writeFiles(testing_support::workedExampleDraws(), "old report");
    const TerminalRun run = runOnTerminal(dir, promptLine(), row.keys);
    EXPECT_EQ(run.exitCode, 1) << showBytes(run.screen);
    EXPECT_EQ(run.err, runErrorReport(row.error, "READ", "CON", row.message));
    EXPECT_NE(run.screen.find(promptLine() + row.echo), std::string::npos) << showBytes(run.screen);
    EXPECT_EQ(showBytes(dir.read("Rezult.txt")), showBytes(titleOnlyReport()));
  }
}

}  // namespace
