// What every command that counts a draws file does around its count: the
// request refused before the file is opened (the format, the period, an output
// that cannot be written), the file read as check reads it with its problems
// printed in check's words, the file refused where check finds one or where
// the period falls short, and the report written to the standard output or
// published as a file.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "draws/draws_check.h"
#include "draws/period.h"

namespace draws {

// The message after the program's name on standard error; the usage exit code.
int usageError(const std::string& message);

// The format (text, csv or html), the period and the output, refused in that
// order: an output that would replace the draws file, or that cannot be
// written (a device, a pipe, a link or a file in use), is refused before the
// count, not after it. kExitSuccess with the period read.
int refuseRequest(const std::string& format, const PeriodOptions& periodOptions, const std::string& output,
                  const std::string& drawsPath, Period& period);

// What a count hands back to be judged.
struct PassTaken {
  CheckSummary check;
  PeriodSpan span;
};
using CountingPass = std::function<PassTaken(std::FILE* file, ProblemHandler handler, void* context)>;

// Opens the draws file (a regular file only, as check reads it: a named pipe
// would hold the count up) and counts it with the pass, which hands every
// problem to the handler; then a file that could not be read to its end, one
// with problems (refused with the refusal, a whole line, after the count of
// them), or a period that falls short is refused. kExitSuccess where the count
// stands.
int countDrawsFile(const std::string& path, const Period& period, const char* refusal, const CountingPass& pass);

// Whether the output may be replaced unasked (replace): where nothing stands
// at its name, where the file there is a report of the command's own (which
// `ownReport` knows by its first bytes) or with --force (force). Any other
// file (an import's source, a player's spreadsheet) is refused, naming the
// command; kExitSuccess otherwise.
int refuseForeignOutput(const std::string& output, bool force, const char* command,
                        bool (*ownReport)(std::string_view beginning), bool& replace);

// The report to the standard output, or as a file made whole before it has
// its name, as import makes its draws file. A report is made to be made again:
// an earlier one is replaced without being asked, unless replace says not to.
int writeReport(const std::string& report, const std::string& output, bool replace = true);

}  // namespace draws
