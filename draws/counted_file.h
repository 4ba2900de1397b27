// What every command that counts a draws file does around its count: the
// output looked at before the count, the problems of the file printed as check
// words them, the file refused where check finds one, and the report written
// to the standard output or published as a file.
#pragma once

#include <cstdio>
#include <string>

#include "draws/draws_check.h"

namespace draws {

// The message after the program's name on standard error; the usage exit code.
int usageError(const std::string& message);

// text, csv or html: kExitSuccess, else the usage error.
int refuseFormat(const std::string& format);

// An output that would replace the draws file, or that cannot be written (a
// device, a pipe, a link or a file in use), refused before the count, not
// after it: kExitSuccess where it can be written or is the standard output.
int refuseOutput(const std::string& output, const std::string& drawsPath);

// The problems go where check puts them, in check's words, but on standard
// error: the standard output is kept for the report.
struct ProblemPrinter {
  const std::string* path;
  std::FILE* file;
};
void printProblem(void* context, const Problem& problem);

// After the count: a file that could not be read to its end, or one with
// problems, refused with the refusal (a whole line) after the count of them;
// kExitSuccess where the file can be counted.
int refuseChecked(const std::string& path, const CheckSummary& check, const char* refusal);

// The report to the standard output, or as a file made whole before it has
// its name, as import makes its draws file. A report is made to be made again:
// an earlier one is replaced without being asked.
int writeReport(const std::string& report, const std::string& output);

}  // namespace draws
