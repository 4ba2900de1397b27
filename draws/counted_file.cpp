/*
 * Takes a count of a draws file from the request to the written report. The steps hand back exit
 * codes, and kExitSuccess means that the next may go on; any other code comes with its message
 * already on standard error. The counting itself is the caller's pass, which gets the open file
 * and a handler for problems.
 */
#include "draws/counted_file.h"

#include <cstring>

#include "draws/exit_codes.h"
#include "draws/input_file.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "draws/problem_messages.h"
#include "draws/publish.h"
#include "draws/shown_text.h"
#include "platform/named_files.h"
#include "platform/text_streams.h"

namespace draws {

namespace {

// Both pointers are borrowed: the name and the open file must outlive the pass that calls
// printProblem.
struct ProblemPrinter {
  const std::string* path;
  std::FILE* file;
};

// The problems go where check puts them, in check's words, but on standard
// error: the standard output is kept for the report.
void printProblem(void* context, const Problem& problem) {
  const auto& printer = *static_cast<ProblemPrinter*>(context);
  printError("%s:%lld:%lld: %s\n", printer.path->c_str(), static_cast<long long>(problem.line),
             static_cast<long long>(problem.column), describeProblemIn(problem, printer.file).c_str());
}

// A failed read is judged first, since the problems found up to that point do not speak for the
// whole file. It gives kExitUsage, problems give kExitProblems.
int refuseChecked(const std::string& path, const CheckSummary& check, const char* refusal) {
  if (check.readFailed) {
    printError(_("lottery-draws: cannot read %s: %s\n"), path.c_str(), std::strerror(check.readError));
    return kExitUsage;
  }
  if (check.problems == 0) return kExitSuccess;
  printError(ngettext("%s: %lld problem\n", "%s: %lld problems\n", static_cast<unsigned long>(check.problems)),
             path.c_str(), static_cast<long long>(check.problems));
  printError("%s", refusal);
  return kExitProblems;
}

}  // namespace

// Returns the code so that a caller can refuse in one statement. The message goes through %s, so a
// percent sign in a file name is printed as it stands.
int usageError(const std::string& message) {
  printError("lottery-draws: %s\n", message.c_str());
  return kExitUsage;
}

int refuseRequest(const std::string& format, const PeriodOptions& periodOptions, const std::string& output,
                  const std::string& drawsPath, Period& period) {
  if (format != "text" && format != "csv" && format != "html") {
    return usageError(formatText(_("--format must be text, csv or html, not \"%s\""), format.c_str()));
  }
  std::string refusal;
  if (!readPeriod(periodOptions, period, refusal)) return usageError(refusal);
  // An empty output means the standard output, which needs no look at a file.
  if (output.empty()) return kExitSuccess;
  // The report would replace the very draws it counts.
  if (platform::sameFile(output.c_str(), drawsPath.c_str())) {
    return usageError(
        formatText(_("--output %s is the draws file itself; name another file"), shownName(output).c_str()));
  }
  const WriteResult looked = lookAtOutput(output, true);
  if (looked.outcome != WriteOutcome::written) return usageError(describeWriteResult(output, looked));
  return kExitSuccess;
}

int countDrawsFile(const std::string& path, const Period& period, const char* refusal, const CountingPass& pass) {
  InputFile input = openInput(path, false);
  if (input.file == nullptr) return usageError(input.refusal);
  // The name as every message shows it: a name may hold control characters too.
  const std::string name = shownName(path);
  ProblemPrinter printer{&name, input.file};
  const PassTaken taken = pass(input.file, printProblem, &printer);
  // Closed only after the pass, because printProblem describes problems with the same file; what
  // is judged below is already in taken.
  closeInput(input);
  // Problems come before the period: a shortfall is told only of a file that passed the check.
  if (const int refused = refuseChecked(name, taken.check, refusal); refused != kExitSuccess) return refused;
  const std::string shortfall = periodShortfall(period, taken.span, name);
  if (!shortfall.empty()) return usageError(shortfall);
  return kExitSuccess;
}

int refuseForeignOutput(const std::string& output, bool force, const char* command,
                        bool (*ownReport)(std::string_view beginning), bool& replace) {
  constexpr size_t kReportBeginning = 4096;
  replace = true;
  // The file's beginning is read only where an output is named and not forced.
  if (output.empty() || force || ownReport(beginningOf(output, kReportBeginning))) return kExitSuccess;
  // Stays false even where nothing stands at the name yet, so a file that appears there during the
  // count is not replaced by writeReport.
  replace = false;
  if (lookAtOutput(output, false).outcome != WriteOutcome::exists) return kExitSuccess;
  return usageError(formatText(_("%s is there already, and %s did not write it; give --force to replace it"),
                               shownName(output).c_str(), command));
}

int writeReport(const std::string& report, const std::string& output, bool replace) {
  if (output.empty()) {
    platform::putText(stdout, report.data(), report.size());
    return kExitSuccess;
  }
  const WriteResult written = writeWholeFile(output, report, replace);
  if (written.outcome != WriteOutcome::written) return usageError(describeWriteResult(output, written));
  return kExitSuccess;
}

}  // namespace draws
