// Hostile files and input, end to end: what is no file, bytes that are no draws,
// a line of a hundred megabytes, a typed value far longer than its text, and the
// table limits. Every run ends with the correct result or one numbered error,
// never a signal or a hang, and memory stays flat whatever the input's size.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <string>

#include "tests/support/expected_texts.h"
#include "tests/support/facilities.h"
#include "tests/support/run_program.h"

namespace {

using namespace testing_support;

// Runs the program in a scratch directory and compares what it leaves behind: signal, exit code,
// console streams and report. A test supplies a callback that fills the directory; runWith calls
// it, starts the program with the typed text and collects the report into an Outcome. withFiles
// makes that callback for the plain case of two ordinary files. The old report text serves as a
// marker: still there when a run was refused at a connect, replaced once the title has gone out.
const std::string kOldReport = "the report of an earlier run\r\n";

struct Outcome {
  RunResult result;
  std::string report;
};

// The callback has to finish before the program starts, since the program finds its files by name
// in the directory. The report is copied into the Outcome before the directory object goes out of
// scope on return.
Outcome runWith(const std::function<void(const ScratchDir&)>& prepare, const std::string& typed,
            bool unprivileged = false) {
  ScratchDir dir;
  prepare(dir);
  RunOptions options;
  options.input = typed;
  options.unprivileged = unprivileged;
  // Nothing here needs more than a few seconds; a hang must fail, not stall.
  options.timeoutSeconds = 30;
  Outcome run;
  run.result = runProgram(dir, options);
  // Opening a named pipe that has no writer would block the test itself, and a directory has no
  // text to read, so such rows leave the report as "".
  if (dir.isRegularFile("Rezult.txt")) run.report = dir.read("Rezult.txt");
  return run;
}

// The strings are captured by copy because a table row keeps the callback after the arguments it
// was built from are gone.
std::function<void(const ScratchDir&)> withFiles(const std::string& draws, const std::string& report = kOldReport) {
  return [draws, report](const ScratchDir& dir) {
    dir.writeFiles(draws, report);
  };
}

TEST(HostileFiles, WhatIsNoFileIsRefusedAtItsConnect) {
  // Permission bits do not hold back the superuser, so the three rows marked unprivileged depend
  // on a run under another user.
  LOTTERY_TEST_NEEDS(missingOtherUser());
  const std::string invalid = "File cannot be opened for the access asked for";
  const struct {
    const char* what;
    std::function<void(const ScratchDir&)> prepare;
    bool unprivileged;
    std::string out;
    std::string err;
    std::string report;  // "Rezult.txt" afterwards, "" when it is not a regular file
  } cases[] = {
      {"a directory in place of the draws file",
       [](const ScratchDir& dir) {
         mkdir(dir.file("Tyraji.txt").c_str(), 0777);
         dir.write("Rezult.txt", kOldReport);
       },
       false, "", runErrorReport(6412, "OPEN", "Tyraji.txt", invalid), kOldReport},
      {"a directory in place of the report file",
       [](const ScratchDir& dir) {
         dir.write("Tyraji.txt", workedExampleDraws());
         mkdir(dir.file("Rezult.txt").c_str(), 0777);
       },
       false, "", runErrorReport(6412, "OPEN", "Rezult.txt", invalid), ""},
      // Named pipes that allow one direction only: no open waits for the other
      // end, and a pipe is no file whatever its rights.
      {"a named pipe for reading only in place of the draws file",
       [](const ScratchDir& dir) {
         mkfifo(dir.file("Tyraji.txt").c_str(), 0);
         chmod(dir.file("Tyraji.txt").c_str(), 0444);
         dir.write("Rezult.txt", kOldReport);
       },
       true, "", runErrorReport(6412, "OPEN", "Tyraji.txt", invalid), kOldReport},
      {"a named pipe for writing only in place of the report file",
       [](const ScratchDir& dir) {
         dir.write("Tyraji.txt", workedExampleDraws());
         mkfifo(dir.file("Rezult.txt").c_str(), 0);
         // The umask trims the mode given to mkfifo but not the one given to chmod. With a umask
         // of 022, asking mkfifo for 0222 would leave 0200, and another user could not open the
         // pipe for writing.
         chmod(dir.file("Rezult.txt").c_str(), 0222);
       },
       true, "", runErrorReport(6412, "OPEN", "Rezult.txt", invalid), ""},
      {"a report file that may be neither read nor written",
       [](const ScratchDir& dir) {
         dir.writeFiles(workedExampleDraws(), kOldReport);
         chmod(dir.file("Rezult.txt").c_str(), 0);
       },
       true, "", runErrorReport(6414, "OPEN", "Rezult.txt", "Access to the file denied"), kOldReport},
      {"a draws file that is a link to itself",
       [](const ScratchDir& dir) {
         (void)!symlink("Tyraji.txt", dir.file("Tyraji.txt").c_str());
         dir.write("Rezult.txt", kOldReport);
       },
       false, "", runErrorReport(6416, "OPEN", "Tyraji.txt", "File not found"), kOldReport},
      // A device is taken as it is: the empty one reads as an empty file.
      {"the empty device in place of the draws file",
       [](const ScratchDir& dir) {
         (void)!symlink("/dev/null", dir.file("Tyraji.txt").c_str());
         dir.write("Rezult.txt", kOldReport);
       },
       false, consoleUpToThePrompt(),
       runErrorReport(6501, "READ", "Tyraji.txt", "End of file met before all values were read"), titleOnlyReport()},
      {"an empty draws file", withFiles(""), false, consoleUpToThePrompt(),
       runErrorReport(6501, "READ", "Tyraji.txt", "End of file met before all values were read"), titleOnlyReport()},
  };
  for (const auto& row : cases) {
    const Outcome run = runWith(row.prepare, "2\n", row.unprivileged);
    EXPECT_EQ(run.result.signal, 0) << row.what;
    EXPECT_EQ(run.result.exitCode, 1) << row.what;
    EXPECT_EQ(showBytes(run.result.err), showBytes(row.err)) << row.what;
    EXPECT_EQ(showBytes(run.result.out), showBytes(row.out)) << row.what;
    EXPECT_EQ(showBytes(run.report), showBytes(row.report)) << row.what;
  }
}

TEST(HostileFiles, RandomBytesEndWithTheirResultOrOneNumberedError) {
  // Whatever the bytes, the run ends in one of the ways the program has; a
  // failure is the report of one of the errors a draws file can cause, or the
  // refusal of a header beyond the table.
  const std::regex readError(
      "\r\nrun-time error F(6501|6101|6100|6302|6303): READ\\(Tyraji\\.txt\\)\r\n- [A-Z][^\r\n]*[^.]\r\n|"
      "Numbers per draw [0-9]+ is above the limit of 20\r\n");
  // The fixed seed gives the same bytes on each run, and the raw generator output is used because
  // the results of a distribution may differ between standard libraries. A failing sample can be
  // repeated by its number.
  std::mt19937 random(20240517);
  const std::string kinds[] = {
      "",                                           // any byte
      std::string("0123456789 \r\n\x1a", 14) + '\0',  // digits, blanks, line ends, fillers
  };
  for (int sample = 0; sample < 40; ++sample) {
    // sample % 2 picks the alphabet and sample % 4 decides on the header, so samples 0 to 3 go
    // through the four combinations and the 40 samples give ten of each.
    const std::string& alphabet = kinds[sample % 2];
    std::string draws(1 + random() % 6000, '\0');
    for (char& byte : draws) {
      byte = alphabet.empty() ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
    }
    // Half of them after a header that the run can use.
    if (sample % 4 >= 2) draws = " 6 45\r\n" + draws;
    const Outcome run = runWith(withFiles(draws), "30\n");
    const std::string what = "sample " + std::to_string(sample);
    ASSERT_EQ(run.result.signal, 0) << what;
    // The console text does not depend on the counts, so the worked example's serves for random
    // draws too. The report is not compared: this test does not work out what it should hold.
    if (run.result.exitCode == 0) {
      EXPECT_EQ(run.result.err, "") << what;
      EXPECT_EQ(showBytes(run.result.out), showBytes(workedExampleConsole())) << what;
    } else if (run.result.exitCode == 129) {
      EXPECT_EQ(showBytes(run.result.err), showBytes(invalidOperationReport())) << what;
    } else {
      EXPECT_EQ(run.result.exitCode, 1) << what;
      // regex_match has to cover the whole of standard error, so a second message after the first
      // fails as well as a malformed one.
      EXPECT_TRUE(std::regex_match(run.result.err, readError)) << what << ": " << showBytes(run.result.err);
      EXPECT_EQ(showBytes(run.result.out), showBytes(consoleUpToThePrompt())) << what;
      EXPECT_EQ(showBytes(run.report), showBytes(titleOnlyReport())) << what;
    }
  }
}

TEST(HostileFiles, RandomDrawsWithRandomBytesAfterTheirColumnsAreCountedExactly) {
  std::mt19937 random(7);
  for (int sample = 0; sample < 8; ++sample) {
    const int numbers = 1 + static_cast<int>(random() % 20);
    const int draws = 1 + static_cast<int>(random() % 40);
    std::string file = rightAligned(numbers, 2) + " 99\r\n";
    std::array<int, 10> counts{};
    for (int draw = 1; draw <= draws; ++draw) {
      file += rightAligned(draw, 4) + "  ";
      // A number takes two digit columns, so a draw of 20 numbers adds 40 digits. They need not
      // form valid lottery numbers, since the report counts digits.
      for (int column = 0; column < 2 * numbers; ++column) {
        const int digit = static_cast<int>(random() % 10);
        ++counts[digit];
        file += static_cast<char>('0' + digit);
      }
      // Anything but a line end after the columns read: never looked at.
      const size_t tail = random() % 3000;
      for (size_t at = 0; at < tail; ++at) {
        char byte = static_cast<char>(random());
        // A line feed here would end the line early, and the next draw would be read from the rest
        // of the tail.
        if (byte == '\n' || byte == '\r') byte = '#';
        file += byte;
      }
      file += draw % 2 == 0 ? "\r\n" : "\n";
    }
    const Outcome run = runWith(withFiles(file), std::to_string(draws) + "\n");
    const std::string what = "sample " + std::to_string(sample);
    ASSERT_EQ(run.result.exitCode, 0) << what << ": " << showBytes(run.result.err);
    const std::string expected = reportUpToTheCounts(draws, numbers, 99, counts);
    // Compares the report up to the counts; the ranking after them is left out. A report that is
    // too short gives a shorter substr and fails the comparison.
    EXPECT_EQ(showBytes(run.report.substr(0, expected.size())), showBytes(expected)) << what;
  }
}

TEST(HostileFiles, LineOfAHundredMegabytesAfterTheColumnsIsReadThroughWithFlatMemory) {
  const std::string header = " 3 36\r\n";
  const std::string lastDraw = "   2  112436\r\n";
  // The same values without the long tail. This run supplies both the expected report and the
  // memory baseline: the huge run must stay less than 4096 KiB above its peak, which is 4 MiB
  // against a line of 100 MiB.
  const Outcome plain = runWith(withFiles(header + "   1  010203\r\n" + lastDraw), "2\n");
  ASSERT_EQ(plain.result.exitCode, 0) << plain.result.err;
  const Outcome huge = runWith(
      [&](const ScratchDir& dir) {
        std::ofstream out(dir.file("Tyraji.txt"), std::ios::binary);
        out << header << "   1  010203";
        std::string block(1 << 20, '\0');
        // at % 90 runs from 0 to 89, which gives the characters '!' (33) to 'z' (122): no blank,
        // no control character and above all no line end that would split the line.
        for (size_t at = 0; at < block.size(); ++at) block[at] = static_cast<char>('!' + at % 90);
        for (int megabyte = 0; megabyte < 100; ++megabyte) out << block;
        out << "\r\n" << lastDraw;
        out.close();
        dir.write("Rezult.txt", kOldReport);
      },
      "2\n");
  EXPECT_EQ(huge.result.exitCode, 0) << huge.result.err;
  EXPECT_EQ(showBytes(huge.report), showBytes(plain.report));
  // Read in blocks: the line costs no memory of its own.
  EXPECT_LT(huge.result.maxResidentKb, plain.result.maxResidentKb + 4096)
      << "plain run " << plain.result.maxResidentKb << " KiB";
}

TEST(HostileInput, FreeFormValueFarLongerThanItsTextOnRedirectedInput) {
  const std::string draws = exampleFile("Tyraji.txt");
  const std::string tooLarge = runErrorReport(6100, "READ", "CON", "Integer value too large for a 32-bit integer");
  const std::string foreign = runErrorReport(6101, "READ", "CON", "Character that cannot be part of an integer");
  const struct {
    std::string typed;
    // The value itself: the row with 16# is in base 16, so 1F gives 1 * 16 + 15 = 31. Zeros in
    // front hide no error either: 280 of them before 5x still end at a foreign character.
    int drawCount;  // when err is empty
    std::string err;
  } cases[] = {
      // Leading zeros take no room in the value's text, however many they are.
      {std::string(100000, '0') + "7\n", 7, ""},
      {std::string("+") + std::string(500, '0') + "5\n", 5, ""},
      {std::string("16#") + std::string(400, '0') + "1F\n", 31, ""},
      // The rest of a line after its value is skipped, block after block.
      {std::string("7 ") + std::string(100000, 'y') + "\n", 7, ""},
      {std::string("7") + std::string(300, ' ') + "8\n", 7, ""},
      {std::string(100000, '9') + "\n", 0, tooLarge},
      {std::string(259, '0') + "1" + std::string(259, '2') + "\n", 0, tooLarge},
      {std::string(280, '0') + "5x\n", 0, foreign},
      {std::string(100000, '-') + "\n", 0, foreign},
  };
  for (const auto& row : cases) {
    const Outcome run = runWith(withFiles(draws), row.typed);
    const std::string what = row.typed.substr(0, 40) + "... (" + std::to_string(row.typed.size()) + " bytes)";
    EXPECT_EQ(run.result.signal, 0) << what;
    EXPECT_EQ(showBytes(run.result.err), showBytes(row.err)) << what;
    if (row.err.empty()) {
      EXPECT_EQ(run.result.exitCode, 0) << what;
      // The summary line starts two bytes behind the title text, past a CR LF, and is compared at
      // exactly that place.
      EXPECT_EQ(showBytes(run.report.substr(titleOnlyReport().size() + 2, summaryLine(row.drawCount, 6, 45).size())),
                showBytes(summaryLine(row.drawCount, 6, 45)))
          << what;
    } else {
      EXPECT_EQ(run.result.exitCode, 1) << what;
      EXPECT_EQ(showBytes(run.report), showBytes(titleOnlyReport())) << what;
    }
  }
}

TEST(TableLimits, ValuesBeyondTheTablesAreRefusedAndTheLargestTableIsCountedCompletely) {
  // 365 draws of 20 numbers, each digit column drawn at random.
  std::mt19937 random(365);
  std::string largest = "20 99\r\n";
  std::array<int, 10> counts{};
  for (int draw = 1; draw <= 365; ++draw) {
    largest += rightAligned(draw, 4) + "  ";
    for (int column = 0; column < 40; ++column) {
      const int digit = static_cast<int>(random() % 10);
      ++counts[digit];
      largest += static_cast<char>('0' + digit);
    }
    largest += "\r\n";
  }
  const Outcome full = runWith(withFiles(largest), "365\n");
  ASSERT_EQ(full.result.exitCode, 0) << full.result.err;
  const std::string counted = reportUpToTheCounts(365, 20, 99, counts);
  EXPECT_EQ(showBytes(full.report.substr(0, counted.size())), showBytes(counted));
  // 365 draws * 20 numbers * 2 digits = 14600, so a line dropped at the edge of the table would
  // show in the total.
  EXPECT_NE(full.report.find(totalLine(14600)), std::string::npos) << showBytes(full.report);

  // Both rows go one step past a limit, 366 against 365 and 21 against 20. substr(7) cuts off the
  // 7 bytes of the header line, so the second file differs from the accepted one in its header
  // alone.
  const struct {
    const char* what;
    std::string draws;
    std::string typed;
    std::string err;
  } refused[] = {
      {"366 draws typed", largest, "366\n", refusalReport("Number of draws", 366, 365)},
      {"a header of 21 numbers", "21 99\r\n" + largest.substr(7), "365\n",
       refusalReport("Numbers per draw", 21, 20)},
  };
  for (const auto& row : refused) {
    const Outcome run = runWith(withFiles(row.draws), row.typed);
    EXPECT_EQ(run.result.signal, 0) << row.what;
    EXPECT_EQ(run.result.exitCode, 1) << row.what;
    EXPECT_EQ(showBytes(run.result.err), showBytes(row.err)) << row.what;
    EXPECT_EQ(showBytes(run.result.out), showBytes(consoleUpToThePrompt())) << row.what;
    EXPECT_EQ(showBytes(run.report), showBytes(titleOnlyReport())) << row.what;
  }
}

TEST(TableLimits, NoDigitCountedEndsWithTheInvalidOperationAfterTheFirstRankedLine) {
  // Two ways to a total of 0: no draws of 12 digits, or 2 draws of no digits. In the second file
  // the 0512 stands beyond the columns to be read and must not be counted.
  const struct {
    const char* what;
    std::string draws;
    std::string typed;
    std::string report;
  } cases[] = {
      {"no draws typed", workedExampleDraws(), "0\n", zeroTotalReport(0, 6, 45)},
      {"a header of no numbers", " 0 45\r\n   1\r\n   2  0512\r\n", "2\n", zeroTotalReport(2, 0, 45)},
  };
  for (const auto& row : cases) {
    const Outcome run = runWith(withFiles(row.draws), row.typed);
    EXPECT_EQ(run.result.signal, 0) << row.what;
    EXPECT_EQ(run.result.exitCode, 129) << row.what;
    EXPECT_EQ(showBytes(run.result.err), showBytes(invalidOperationReport())) << row.what;
    EXPECT_EQ(showBytes(run.result.out), showBytes(consoleUpToThePrompt())) << row.what;
    // Unlike a failed read, this leaves more than the title: the counts are written before the
    // percentage divides 0 by 0.
    EXPECT_EQ(showBytes(run.report), showBytes(row.report)) << row.what;
  }
}

}  // namespace
