// lottery-draws run as a user runs it, in a scratch directory: every byte of
// its standard output and error, its exit code and the files it leaves; and the
// files it passes or writes read by lottery-digits itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "draws/check_test_cases.h"
#include "project_config.h"
#include "tests/support/facilities.h"
#include "tests/support/run_program.h"

namespace {

using testing_support::RunResult;
using testing_support::ScratchDir;

// LC_ALL outweighs whatever locale the tests run in, and an empty LANGUAGE
// leaves the choice to it.
const std::vector<std::string> kEnglish = {"LC_ALL=C.UTF-8", "LANGUAGE="};
// The Russian catalogue, without needing a Russian locale on the machine.
const std::vector<std::string> kRussian = {"LC_ALL=C.UTF-8", "LANGUAGE=ru"};

// The arguments leave out the program's name. English is the default because the tests compare
// messages byte for byte, which would fail under another language.
RunResult runDraws(const ScratchDir& dir, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = kEnglish) {
  testing_support::RunOptions options;
  options.program = LOTTERY_DRAWS_PROGRAM;
  options.arguments = arguments;
  options.environment = environment;
  return testing_support::runProgram(dir, options);
}

// lottery-digits on the draws file of the directory, asked for that many draws.
RunResult runLotteryDigits(const ScratchDir& dir, int64_t draws) {
  // This adds a file to the scratch directory, so a test that compares the directory's listing has
  // to do so before it calls this function.
  dir.write("Rezult.txt", "");
  testing_support::RunOptions options;
  // The answer to the program's prompt for the number of draws, with the newline that ends it.
  options.input = std::to_string(draws) + "\n";
  options.program = testing_support::programPath();
  return testing_support::runProgram(dir, options);
}

// Names of all entries, hidden ones and folders too, so a temporary file left behind shows up in a
// comparison. A directory is listed in no set order, hence the sort. It goes by bytes, which puts
// capitals first: expected lists need "Tyraji.txt" before "source.csv".
std::vector<std::string> filesIn(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// ---- check

TEST(DrawsCheck, TheExamplePasses) {
  ScratchDir dir;
  dir.write("Tyraji.txt", testing_support::exampleFile("Tyraji.txt"));
  const RunResult run = runDraws(dir, {"check"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Tyraji.txt: no problems found\n"
            "Lottery: 6 of 45\n"
            "Draws: 156, on lines 2 to 157\n"
            "The newest draw comes first: draw 156, down to draw 1\n"
            "At the prompt of lottery-digits, type a number of draws from 1 to 156\n");
}

TEST(DrawsCheck, ProblemsOnePerLineInEnglishAndRussian) {
  ScratchDir dir;
  // The blanks in draw 2 shift its digits: number 2 is read from " 0" and number 3 from "2 ". Each
  // is reported for its blank alone, not also for the wrong value that comes of it. Draw 1 has no
  // blanks, so its values are judged: 47 is above 45, and the second 01 repeats the first.
  dir.write("draws.txt", " 3 45\r\n   2  01 02 03\r\n   1  014701\r\n");
  const RunResult english = runDraws(dir, {"check", "draws.txt"});
  // The exit codes these tests hold check to: 0 for a sound file, 1 for one with problems, 2 when
  // the reading or the writing itself fails.
  EXPECT_EQ(english.exitCode, 1);
  EXPECT_EQ(english.err, "");
  EXPECT_EQ(english.out,
            "draws.txt:2:9: a blank in number 2 (columns 9-10) is read as 0\n"
            "draws.txt:2:12: a blank in number 3 (columns 11-12) is read as 0\n"
            "draws.txt:3:9: number 2 is 47, outside 1 to 45\n"
            "draws.txt:3:11: number 3 repeats 01, already number 1 of this draw\n"
            "draws.txt: 4 problems\n");
  // The same file again, so that lines, columns and values must stay as they were and the words
  // alone change. A count of 4 also takes the Russian plural form for 2 to 4, which differs from
  // the form for 5 and more.
  const RunResult russian = runDraws(dir, {"check", "draws.txt"}, kRussian);
  EXPECT_EQ(russian.exitCode, 1);
  EXPECT_EQ(russian.out,
            "draws.txt:2:9: пробел в числе 2 (столбцы 9-10) читается как 0\n"
            "draws.txt:2:12: пробел в числе 3 (столбцы 11-12) читается как 0\n"
            "draws.txt:3:9: число 2 равно 47, а должно быть от 1 до 45\n"
            "draws.txt:3:11: число 3 повторяет 01, это уже число 1 этого тиража\n"
            "draws.txt: 4 ошибки\n");
}

// What check calls sound lottery-digits reads to the end; a problem check says
// stops lottery-digits does stop it.
TEST(DrawsCheck, AgreesWithLotteryDigits) {
  // A new directory for each row, so that no file written for one row is there for the next.
  for (const draws::testing::CheckCase& row : draws::testing::checkCases()) {
    ScratchDir dir;
    dir.write("Tyraji.txt", row.file);
    const RunResult check = runDraws(dir, {"check"});
    EXPECT_EQ(check.exitCode, row.problems.empty() ? 0 : 1) << row.name << "\n" << check.out << check.err;
    bool stops = false;
    // One stopping problem is enough, whatever stands beside it: "left-aligned draw number" has
    // two problems, neither of which stops lottery-digits, while a byte order mark stops it alone.
    for (const auto& problem : row.problems) stops = stops || draws::stopsLotteryDigits(problem.kind);
    // Rows that count no draws, such as the empty file, still ask for one, so that lottery-digits
    // has a draw to look for.
    const RunResult digits = runLotteryDigits(dir, std::max<int64_t>(row.draws, 1));
    // Tested in both directions: a file whose problems are all of the silent kinds has to be read
    // with exit code 0, so a kind wrongly listed as stopping fails here as surely as one left out.
    EXPECT_EQ(digits.exitCode != 0, stops) << row.name << "\n" << digits.err;
  }
}

TEST(DrawsCheck, AFileThatCannotBeRead) {
  ScratchDir dir;
  // The scratch directory is still empty, so the default file is missing.
  RunResult run = runDraws(dir, {"check"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "lottery-draws: cannot open Tyraji.txt: No such file or directory\n");
  // On Linux a directory can be opened for reading and fails only when it is read, so it is a
  // separate case from a missing file.
  std::filesystem::create_directory(dir.file("folder"));
  run = runDraws(dir, {"check", "folder"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "lottery-draws: cannot read folder: it is a directory, not a regular file\n");
}

// Nothing of the draws is kept: half a million draws take no more memory than three.
TEST(DrawsCheck, MemoryStaysFlatWhateverTheNumberOfDraws) {
  ScratchDir dir;
  std::string many = " 6 45\r\n";
  // Each line is 31 bytes, so the file comes to about 15.5 million bytes, far beyond the 1024 KiB
  // of leeway below. Keeping the draws, or even the bare file, in memory would break the limit.
  for (int draw = 500000; draw >= 1; --draw) {
    char line[40];
    // Each line must be sound. The remainder by 10000 keeps the draw number within its four
    // columns. The remainder by 39 is 0 to 38, so the six numbers run on from at least 1 to at
    // most 44, all different and inside the pool of 45: draw 500000 leaves 20 and gets 21 to 26.
    std::snprintf(line, sizeof line, "%4d  %02d%02d%02d%02d%02d%02d 2023-12-23\r\n", draw % 10000, draw % 39 + 1,
                  draw % 39 + 2, draw % 39 + 3, draw % 39 + 4, draw % 39 + 5, draw % 39 + 6);
    many += line;
  }
  dir.write("many.txt", many);
  dir.write("few.txt", " 6 45\r\n   3  010203040506\r\n   2  010203040506\r\n   1  010203040506\r\n");
  // The small file measures what the program and its libraries take by themselves, so the
  // comparison needs no fixed figure for them.
  const RunResult few = runDraws(dir, {"check", "few.txt"});
  const RunResult lots = runDraws(dir, {"check", "many.txt"});
  EXPECT_EQ(few.exitCode, 0);
  // The memory of a run that failed would prove nothing, so the test ends here. The output is cut
  // because it could hold a line for each of half a million draws.
  ASSERT_EQ(lots.exitCode, 0) << lots.out.substr(0, 400);
  EXPECT_LT(lots.maxResidentKb, few.maxResidentKb + 1024) << "few draws: " << few.maxResidentKb << " KiB";
}

// A summary that cannot be written is a failure, not a success.
TEST(DrawsCheck, AFullStandardOutputIsAFailure) {
  ScratchDir dir;
  // A sound file, so that exit code 2 can come only from the output.
  dir.write("Tyraji.txt", testing_support::exampleFile("Tyraji.txt"));
  testing_support::RunOptions options;
  options.program = LOTTERY_DRAWS_PROGRAM;
  options.arguments = {"check"};
  options.environment = kEnglish;
  // Writes to /dev/full fail with "no space left on device". Buffered output may meet that error
  // only when it is flushed, so a program that never looks at the result of the flush would exit
  // with 0.
  options.stdoutToDevFull = true;
  const RunResult run = testing_support::runProgram(dir, options);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "lottery-draws: cannot write the standard output\n");
}

// ---- import

struct ImportCase {
  const char* name;
  std::string source;
  // Options for this row alone, placed between the shared ones and the name of the source.
  std::vector<std::string> arguments;
  // Compared byte for byte, line ends included: the output has CR LF even where the source has LF
  // alone.
  std::string draws;  // the expected Tyraji.txt
  std::string out;
  // Not always empty on success: an import that leaves out numbers says so in a note.
  std::string err;
  // Typed at the prompt of lottery-digits, which then has to read the written file to its last
  // draw.
  int64_t drawCount;
};

// The shapes lotteries publish their histories in.
const std::vector<ImportCase>& importCases() {
  // Where the source gives draw numbers, the newest draw is written first, whatever the order of
  // the lines: 1, 3, 2 becomes 3, 2, 1. Without them the lines are numbered from 1 and keep their
  // order unless --reverse is given. A draw number keeps its last four digits in the file, so
  // 10001 is written as 0001, while the message still shows it whole. The first row also finds
  // "Draw Number" by a name in small letters.
  static const std::vector<ImportCase> cases = {
      {"numbers in columns, a bonus and the draw number after them",
       "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Draw Number\r\n"
       "16-Dec-2023,12,17,19,33,38,40,1,1\r\n"
       "23-Dec-2023,5,12,19,23,38,41,7,3\r\n"
       "20-Dec-2023,6,7,10,17,24,26,44,2\r\n",
       {"--number-columns", "2-8", "--draw-column", "draw number"},
       " 6 45\r\n   3  051219233841\r\n   2  060710172426\r\n   1  121719333840\r\n",
       "Tyraji.txt: 3 draws of 6 of 45 written, draw 3 first and draw 1 last\n",
       "source.csv:2: note: 7 numbers on this line; the first 6 are taken, and the rest (a bonus ball, say) is left "
       "out, here and below\n",
       3},
      {"all numbers in one field",
       "Draw,Date,Numbers\n1000,2023-12-16,\"12, 17, 19, 33, 38, 40\"\n10001,2023-12-23,\"5, 12, 19, 23, 38, 41\"\n",
       {},
       " 6 45\r\n0001  051219233841\r\n1000  121719333840\r\n",
       "Tyraji.txt: 2 draws of 6 of 45 written, draw 10001 first and draw 1000 last\n",
       "",
       2},
      {"semicolons, quotes and a byte order mark",
       "\xEF\xBB\xBF\"Tirazh\";\"Data\";\"N1\";\"N2\";\"N3\";\"N4\";\"N5\";\"N6\"\r\n"
       "\"156\";\"23.12.2023\";\"5\";\"12\";\"19\";\"23\";\"38\";\"41\"\r\n"
       "\"155\";\"16.12.2023\";\"6\";\"7\";\"10\";\"17\";\"24\";\"26\"\r\n",
       {},
       " 6 45\r\n 156  051219233841\r\n 155  060710172426\r\n",
       "Tyraji.txt: 2 draws of 6 of 45 written, draw 156 first and draw 155 last\n",
       "",
       2},
      {"plain text lines", "05 12 19 23 38 41\n06 07 10 17 24 26\n12 17 19 33 38 40", {},
       " 6 45\r\n   1  051219233841\r\n   2  060710172426\r\n   3  121719333840\r\n",
       "Tyraji.txt: 3 draws of 6 of 45 written, draw 1 first and draw 3 last\n", "", 3},
      {"plain text lines turned round", "05 12 19 23 38 41\n06 07 10 17 24 26\n12 17 19 33 38 40", {"--reverse"},
       " 6 45\r\n   3  121719333840\r\n   2  060710172426\r\n   1  051219233841\r\n",
       "Tyraji.txt: 3 draws of 6 of 45 written, draw 3 first and draw 1 last\n", "", 3},
      {"tabs and the numbers named by position", "1\tx\t5\t12\t19\t23\t38\t41\n", {"--number-columns", "3-8"},
       " 6 45\r\n   1  051219233841\r\n", "Tyraji.txt: 1 draw of 6 of 45 written, draw 1\n", "", 1},
  };
  return cases;
}

TEST(DrawsImport, TheShapesLotteriesPublish) {
  for (const ImportCase& row : importCases()) {
    ScratchDir dir;
    dir.write("source.csv", row.source);
    std::vector<std::string> arguments = {"import", "--numbers", "6", "--pool", "45"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    arguments.push_back("source.csv");
    const RunResult run = runDraws(dir, arguments);
    EXPECT_EQ(run.exitCode, 0) << row.name << "\n" << run.err;
    EXPECT_EQ(run.out, row.out) << row.name;
    EXPECT_EQ(run.err, row.err) << row.name;
    EXPECT_EQ(dir.read("Tyraji.txt"), row.draws) << row.name;
    // Compared before lottery-digits runs, which adds Rezult.txt. The exact list also shows that
    // no temporary file is left.
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"Tyraji.txt", "source.csv"})) << row.name;
    // The written file goes through both readers: check must find nothing wrong with it, and
    // lottery-digits must read all its draws without a message.
    const RunResult check = runDraws(dir, {"check"});
    EXPECT_EQ(check.exitCode, 0) << row.name << "\n" << check.out;
    const RunResult digits = runLotteryDigits(dir, row.drawCount);
    EXPECT_EQ(digits.exitCode, 0) << row.name << "\n" << digits.err;
    EXPECT_EQ(digits.err, "") << row.name;
  }
}

TEST(DrawsImport, RefusesABadSourceWholeAndWritesNothing) {
  struct Refusal {
    const char* name;
    std::string source;
    std::vector<std::string> columns;  // what the command line names
    std::string err;
  };
  const Refusal refusals[] = {
      {"bad lines",
       "Draw,N1,N2,N3\n3,1,2,46\n2,5,5,6\n1,7,8\n4,1,2,3\n4,4,5,6\n",
       {},
       "source.csv:2: number 46 is outside 1 to 45\n"
       "source.csv:3: number 5 appears twice\n"
       "source.csv:4: 2 numbers on this line, 3 needed\n"
       "source.csv:6: draw 4 again; it is on line 5 already\n"
       "lottery-draws: source.csv refused; Tyraji.txt is not written\n"},
      {"a shape that is not told",
       "Date,Ball 1,Ball 2,Ball 3,Bonus,Draw\n2023-12-23,1,2,3,4,5\n",
       {},
       "source.csv:2: the first draw line holds 5 numbers (columns 2 (Ball 1), 3 (Ball 2), 4 (Ball 3), 5 (Bonus), "
       "6 (Draw)), not 3, nor 4 with the draw number first; name the columns with --draw-column COL and "
       "--number-columns COLS\n"
       "lottery-draws: source.csv refused; Tyraji.txt is not written\n"},
      {"text in a number column", "1,2,3\n1,x,3\n", {"--number-columns", "1-3"},
       "source.csv:2: column 2 holds \"x\", not numbers\n"
       "lottery-draws: source.csv refused; Tyraji.txt is not written\n"},
      {"no draws", "Draw,N1,N2,N3\n", {}, "lottery-draws: source.csv holds no draws; Tyraji.txt is not written\n"},
  };
  for (const Refusal& row : refusals) {
    ScratchDir dir;
    dir.write("source.csv", row.source);
    std::vector<std::string> arguments = {"import", "--numbers", "3", "--pool", "45"};
    arguments.insert(arguments.end(), row.columns.begin(), row.columns.end());
    arguments.push_back("source.csv");
    const RunResult run = runDraws(dir, arguments);
    // A source that was read but refused gives 1; wrong options and files that cannot be opened or
    // written give 2.
    EXPECT_EQ(run.exitCode, 1) << row.name;
    EXPECT_EQ(run.out, "") << row.name;
    EXPECT_EQ(run.err, row.err) << row.name;
    // The source alone is left: neither an output nor a temporary file.
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"source.csv"}) << row.name;
  }
}

TEST(DrawsImport, AnExistingOutputIsReplacedOnlyWithForce) {
  ScratchDir dir;
  dir.write("source.csv", "1 2 3\n");
  // Not a draws file, so that any writing to it would show.
  dir.write("Tyraji.txt", "mine\n");
  const std::vector<std::string> arguments = {"import", "--numbers", "3", "--pool", "36", "source.csv"};
  RunResult run = runDraws(dir, arguments);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "lottery-draws: Tyraji.txt is there already; give --force to replace it\n");
  EXPECT_EQ(dir.read("Tyraji.txt"), "mine\n");
  std::vector<std::string> forced = arguments;
  // Position 1 is just after "import", because --force belongs to that subcommand.
  forced.insert(forced.begin() + 1, "--force");
  run = runDraws(dir, forced);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The source line has no draw number, so it becomes draw 1.
  EXPECT_EQ(dir.read("Tyraji.txt"), " 3 36\r\n   1  010203\r\n");
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"Tyraji.txt", "source.csv"}));
}

// The new file is on the storage device before it takes its name, and the name
// is stored by the directory after; a file that cannot be stored is a failed
// import that leaves nothing behind.
TEST(DrawsImport, TheFileIsStoredBeforeItTakesItsName) {
  LOTTERY_TEST_NEEDS(testing_support::missingTracer());
  // An import of one draw, run under strace with these options.
  const auto importTraced = [](const ScratchDir& dir, std::vector<std::string> tracing) {
    dir.write("source.csv", "1 2 3\n");
    testing_support::RunOptions options;
    options.program = LOTTERY_DRAWS_PROGRAM;
    options.arguments = {"import", "--numbers", "3", "--pool", "36", "source.csv"};
    options.environment = kEnglish;
    // The leak check at the end cannot work under a tracer; the untraced
    // imports of the other tests still have it.
    const char* const sanitizer = std::getenv("ASAN_OPTIONS");
    // Options already set are kept, and the new one comes last because the last setting of a flag
    // wins. With none set the value begins with a colon, which is only a separator.
    options.environment.push_back(std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") +
                                  ":detect_leaks=0");
    // Exit messages and signals are kept out of the trace, so that each line read below is a
    // system call.
    options.wrapper = {"strace", "-qq", "-e", "signal=none"};
    options.wrapper.insert(options.wrapper.end(), tracing.begin(), tracing.end());
    return testing_support::runProgram(dir, options);
  };
  {
    ScratchDir dir;
    const RunResult run = importTraced(
        dir, {"-y", "-e", "trace=fsync,fdatasync,link,linkat,rename,renameat,renameat2", "-o", dir.file("trace")});
    // Without a successful import the trace would hold no full sequence to compare.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> calls;
    // With -y strace shows the resolved path behind a descriptor, so the directory's path is
    // resolved too, in case it leads through a symbolic link. The closing bracket makes it match
    // the folder itself and not a file inside it.
    const std::string folderShown = "<" + std::filesystem::canonical(dir.path).string() + ">";
    std::istringstream trace(dir.read("trace"));
    for (std::string line; std::getline(trace, line);) {
      const std::string name = line.substr(0, line.find('('));
      // Matches fsync and fdatasync alike; the other calls traced are those that link or rename.
      if (name.find("sync") != std::string::npos) {
        const bool folder = line.find(folderShown) != std::string::npos;
        // The new file has no name (shown as deleted) or, where the file
        // system cannot make such a file, a short hidden one.
        const bool temporary =
            line.find("(deleted)") != std::string::npos || line.find("/.draws-") != std::string::npos;
        // A call that fits neither case goes in as its whole trace line, so a failed comparison
        // shows what was called.
        calls.push_back(folder ? "store the folder" : temporary ? "store the new file" : line);
      } else {
        calls.push_back(line.find("\"Tyraji.txt\"") != std::string::npos ? "name it" : line);
      }
    }
    // The whole list is compared, so an extra call fails the test as well as a wrong order. Naming
    // the file before its bytes are stored could leave an empty or partial Tyraji.txt after a
    // power cut.
    EXPECT_EQ(calls, (std::vector<std::string>{"store the new file", "name it", "store the folder"}));
  }
  ScratchDir dir;
  // Makes the first fsync fail with EIO, which the sequence above shows to be that of the new
  // file, before it has a name. The trace goes to /dev/null so that it does not appear in the
  // listing below.
  const RunResult run = importTraced(dir, {"-e", "inject=fsync:error=EIO:when=1", "-o", "/dev/null"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "lottery-draws: cannot write Tyraji.txt: Input/output error\n");
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"source.csv"});
}

TEST(DrawsImport, TheOptions) {
  struct Row {
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
    const char* written;  // the file expected afterwards, or nullptr for none
  };
  // Only the first row succeeds; the others show that a wrong option or path gives exit code 2 and
  // a message naming its cause. The least pool depends on --numbers: with 3 numbers per draw, 2 is
  // refused and the range starts at 3.
  const Row rows[] = {
      {{"import", "--numbers", "3", "--pool", "36", "--output", "lotto.txt", "source.csv"}, 0, "", "lotto.txt"},
      {{"import", "--numbers", "21", "--pool", "36", "source.csv"}, 2,
       "lottery-draws: --numbers must be from 1 to 20, not 21\n", nullptr},
      {{"import", "--numbers", "3", "--pool", "2", "source.csv"}, 2,
       "lottery-draws: --pool must be from 3 (the numbers per draw) to 99, not 2\n", nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--number-columns", "3-1", "source.csv"}, 2,
       "lottery-draws: --number-columns: \"3-1\" is no column, range or name\n", nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--draw-column", "Tirazh", "source.csv"}, 2,
       "lottery-draws: source.csv has no column named \"Tirazh\"; its header names: Draw, A, B, C\n", nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "--output", "missing/x.txt", "source.csv"}, 2,
       "lottery-draws: cannot write missing/x.txt: No such file or directory\n", nullptr},
      {{"import", "--numbers", "3", "--pool", "36", "missing.csv"}, 2,
       "lottery-draws: cannot open missing.csv: No such file or directory\n", nullptr},
      {{"import", "--pool", "36", "source.csv"}, 2,
       "lottery-draws: --numbers is required\nTry 'lottery-draws --help' for more information.\n", nullptr},
      {{}, 2, "lottery-draws: A subcommand is required\nTry 'lottery-draws --help' for more information.\n",
       nullptr},
  };
  for (const Row& row : rows) {
    ScratchDir dir;
    dir.write("source.csv", "Draw,A,B,C\n7,1,2,3\n");
    const RunResult run = runDraws(dir, row.arguments);
    // The last row has no arguments, and back() on an empty vector is undefined.
    const std::string shown = row.arguments.empty() ? "" : row.arguments.back();
    EXPECT_EQ(run.exitCode, row.exitCode) << shown;
    EXPECT_EQ(run.err, row.err) << shown;
    std::vector<std::string> files = {"source.csv"};
    if (row.written != nullptr) files.push_back(row.written);
    // The output's name is added after the source but may sort before it, as lotto.txt does, while
    // filesIn returns a sorted list.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(filesIn(dir), files) << shown;
  }
}

TEST(DrawsImport, HelpAndVersion) {
  ScratchDir dir;
  RunResult run = runDraws(dir, {"--version"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, std::string("lottery-draws ") + LOTTERY_VERSION + "\n");
  run = runDraws(dir, {"import", "--help"});
  EXPECT_EQ(run.exitCode, 0);
  // A fragment is enough here, so the help can be reworded without breaking the test.
  EXPECT_NE(run.out.find("--number-columns"), std::string::npos) << run.out;
  run = runDraws(dir, {"--help"}, kRussian);
  EXPECT_EQ(run.exitCode, 0);
  // The heading of the usage line in Russian, which shows that the help text is translated as well
  // as the messages.
  EXPECT_NE(run.out.find("Использование"), std::string::npos) << run.out;
}

}  // namespace
