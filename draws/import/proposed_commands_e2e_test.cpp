// The command line an import refusal proposes works where it is pasted: taken
// from the message, run by the shell, it reads the source as the message says
// and writes the file, whatever blanks and quotes the names hold. (The Windows
// build's own tests paste it into cmd.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "draws/draws_test_runs.h"
#include "tests/support/run_program.h"

namespace {

using namespace draws_testing;

// The command a refusal proposes: the line after "for instance:".
std::string proposedCommand(const std::string& err) {
  const std::string mark = "for instance:\n  ";
  const size_t at = err.find(mark);
  if (at == std::string::npos) return {};
  const size_t start = at + mark.size();
  return err.substr(start, err.find('\n', start) - start);
}

TEST(DrawsProposedCommands, ARefusalsCommandRunByTheShellWritesTheFile) {
  struct Row {
    const char* what;
    std::string source;
    std::vector<std::string> arguments;
    std::string draws;  // the file the proposed command writes
  };
  const Row rows[] = {
      {"a ball-set column before the balls",
       "DrawNumber,DrawDate,Ball Set,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n"
       "2911,23-Dec-2023,5,1,12,19,23,38,41,7\n2910,20-Dec-2023,3,6,7,10,17,24,26,44\n",
       {"--numbers", "6", "--pool", "59", "--draw-column", "DrawNumber"},
       " 6 59\r\n2911  011219233841  2023-12-23\r\n2910  060710172426  2023-12-20\r\n"},
      {"one column more than the numbers, on a separator named", "A;B;C;D\n1;2;3;7\n4;5;6;8\n",
       {"--numbers", "3", "--pool", "45", "--delimiter", ";", "--encoding", "UTF-8", "--newest-first"},
       " 3 45\r\n   2  010203\r\n   1  040506\r\n"},
  };
  // Names a shell splits or quotes: blanks, a quote of each kind, a dollar.
  const std::string sourceName = "my draws 'of $HOME' \"2023\".csv";
  const std::string outputName = "new draws (mine).txt";
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write(sourceName, row.source);
    std::vector<std::string> arguments = {"import"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    arguments.insert(arguments.end(), {"--output", outputName, sourceName});
    const RunResult refused = runDraws(dir, arguments);
    ASSERT_EQ(refused.exitCode, 1) << row.what << ": " << refused.err;
    const std::string command = proposedCommand(refused.err);
    ASSERT_FALSE(command.empty()) << row.what << ": " << refused.err;
    // The command names the program as a user types it: found on the PATH.
    ScratchDir bin;
    std::filesystem::create_symlink(LOTTERY_DRAWS_PROGRAM, bin.file("lottery-draws"));
    testing_support::RunOptions options;
    options.program = "/bin/sh";
    options.arguments = {"-c", command};
    options.environment = kEnglish;
    options.environment.push_back("PATH=" + bin.path + ":/usr/bin:/bin");
    const RunResult pasted = testing_support::runProgram(dir, options);
    EXPECT_EQ(pasted.exitCode, 0) << row.what << ": " << command << "\n" << pasted.err;
    EXPECT_EQ(dir.exists(outputName) ? dir.read(outputName) : std::string("(none)"), row.draws)
        << row.what << ": " << command;
  }
}

}  // namespace
