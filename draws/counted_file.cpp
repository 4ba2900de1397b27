#include "draws/counted_file.h"

#include <cstring>

#include "draws/exit_codes.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "draws/problem_messages.h"
#include "draws/publish.h"
#include "platform/named_files.h"
#include "platform/text_streams.h"

namespace draws {

int usageError(const std::string& message) {
  printError("lottery-draws: %s\n", message.c_str());
  return kExitUsage;
}

int refuseFormat(const std::string& format) {
  if (format == "text" || format == "csv" || format == "html") return kExitSuccess;
  return usageError(formatText(_("--format must be text, csv or html, not \"%s\""), format.c_str()));
}

int refuseOutput(const std::string& output, const std::string& drawsPath) {
  if (output.empty()) return kExitSuccess;
  // The report would replace the very draws it counts.
  if (platform::sameFile(output.c_str(), drawsPath.c_str())) {
    return usageError(formatText(_("--output %s is the draws file itself; name another file"), output.c_str()));
  }
  const WriteResult looked = lookAtOutput(output, true);
  if (looked.outcome != WriteOutcome::written) return usageError(describeWriteResult(output, looked));
  return kExitSuccess;
}

void printProblem(void* context, const Problem& problem) {
  const auto& printer = *static_cast<ProblemPrinter*>(context);
  printError("%s:%lld:%lld: %s\n", printer.path->c_str(), static_cast<long long>(problem.line),
             static_cast<long long>(problem.column), describeProblemIn(problem, printer.file).c_str());
}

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

int writeReport(const std::string& report, const std::string& output) {
  if (output.empty()) {
    platform::putText(stdout, report.data(), report.size());
    return kExitSuccess;
  }
  const WriteResult written = writeWholeFile(output, report, true);
  if (written.outcome != WriteOutcome::written) return usageError(describeWriteResult(output, written));
  return kExitSuccess;
}

}  // namespace draws
