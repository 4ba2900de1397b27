// The texts the program writes, as code page 866 bytes, with the site and e-mail
// address of the build: the worked example (a 6-of-45 lottery, two draws, 2
// typed) written out line by line, and the one builder of every other expected
// report, which lays out the values a test states and computes none of them.
#pragma once

#include <array>
#include <string>

namespace testing_support {

// "Rezult.txt" after the whole run: 54 lines, each ended by CR LF.
std::string workedExampleReport();

// The lines of workedExampleReport up to the five most frequent digits, that
// line included: what the report holds when the console first writes after the
// keyboard read.
std::string workedExampleReportUpToTheTopFive();

// What the title statement alone leaves in "Rezult.txt": its three records.
std::string titleOnlyReport();

// Report lines, each with its CR LF.
std::string summaryLine(int drawCount, int numbersPerDraw, int poolSize);
std::string countLine(int digit, int count);  // a count line and a ranked line alike
std::string totalLine(int totalDigits);

// What one report shows, as a test states it.
struct ReportValues {
  int drawCount;
  int numbersPerDraw;
  int poolSize;
  std::array<int, 10> counts;        // of the digits 0 to 9
  std::array<int, 10> rankedDigits;  // least frequent first
  int totalDigits;
  std::string percentRow;            // the ten percentages as the report shows them
};

// The whole report of a run that reaches the stop.
std::string reportOf(const ReportValues& values);

// The report up to the ten count lines: the title, the summary and the counts.
std::string reportUpToTheCounts(int drawCount, int numbersPerDraw, int poolSize,
                                const std::array<int, 10>& counts);

// The report of a run with no digit counted: up to the ranked line whose
// percentage divides 0 by 0.
std::string zeroTotalReport(int drawCount, int numbersPerDraw, int poolSize);

// Standard output of the whole run with standard input redirected (no echo of
// the typed line), the stop message and the last line ends included.
std::string workedExampleConsole();

// The first count lines of workedExampleConsole, each with its line end.
std::string workedExampleConsoleLines(int count);

// The console bytes of the title statement: the title line, and the line end
// its empty last record leaves open.
std::string consoleTitle();

// The console bytes of the prompt statement after the title; its line stays
// open until the keyboard read.
std::string consolePrompt();

// The prompt's line as a terminal shows it, with the line end of the read.
std::string promptLine();

// The console of a run that ends at the keyboard read or while the draws are
// read: the title and the prompt, whose line is ended when the console is closed.
std::string consoleUpToThePrompt();

// Standard error of a run-time error: the report of error number on the
// statement (OPEN, READ, WRITE, CLOSE) of the unit named ("CON", a file name).
std::string runErrorReport(int number, const std::string& statement, const std::string& unit,
                           const std::string& message);

// Standard error of the invalid operation 0 / 0 (exit code 129).
std::string invalidOperationReport();

// Standard error of a value refused beyond a table limit (exit code 1).
std::string refusalReport(const std::string& what, int value, int limit);

}  // namespace testing_support
