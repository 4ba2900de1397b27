#include "draws/stats/stats_command.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "draws/check/check_command.h"
#include "draws/publish.h"
#include "draws/input_file.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "draws/stats/stats.h"
#include "draws/stats/stats_formats.h"
#include "platform/named_files.h"
#include "platform/text_streams.h"

namespace draws {

namespace {

struct Refusing {
  const std::string* path;
  std::FILE* file;
};

// The problems go where check puts them, in check's words, but on standard
// error: the standard output is kept for the report.
void printProblem(void* context, const Problem& problem) {
  const auto& refusing = *static_cast<Refusing*>(context);
  printError("%s:%lld:%lld: %s\n", refusing.path->c_str(), static_cast<long long>(problem.line),
               static_cast<long long>(problem.column), describeProblemIn(problem, refusing.file).c_str());
}

int usage(const std::string& message) {
  printError("lottery-draws: %s\n", message.c_str());
  return kExitUsage;
}

// The report to the standard output, or as a file made whole before it has its
// name, as import makes its draws file. A report is made to be made again: an
// earlier one is replaced without being asked.
int writeReport(const std::string& report, const std::string& output) {
  if (output.empty()) {
    platform::putText(stdout, report.data(), report.size());
    return kExitSuccess;
  }
  const WriteResult written = writeWholeFile(output, report, true);
  if (written.outcome != WriteOutcome::written) return usage(describeWriteResult(output, written));
  return kExitSuccess;
}

}  // namespace

int runStats(const StatsOptions& options) {
  if (options.format != "text" && options.format != "csv" && options.format != "html") {
    return usage(formatText(_("--format must be text, csv or html, not \"%s\""), options.format.c_str()));
  }
  if (options.drawsGiven && options.draws < 1) {
    return usage(formatText(_("--draws must be 1 or more, not %lld"), static_cast<long long>(options.draws)));
  }
  // The report would replace the very draws it counts.
  if (!options.output.empty() && platform::sameFile(options.output.c_str(), options.path.c_str())) {
    return usage(formatText(_("--output %s is the draws file itself; name another file"), options.output.c_str()));
  }
  // A device, a pipe, a link or a file in use is refused before the count, not after it.
  if (!options.output.empty()) {
    const WriteResult looked = lookAtOutput(options.output, true);
    if (looked.outcome != WriteOutcome::written) return usage(describeWriteResult(options.output, looked));
  }

  const std::string& path = options.path;
  // Only a regular file, as check reads it: a named pipe would hold the count up.
  InputFile input = openInput(path, false);
  if (input.file == nullptr) return usage(input.refusal);
  Refusing refusing{&path, input.file};
  const int64_t limit = options.drawsGiven ? options.draws : kAllDraws;
  const DrawsCounted counted = countDraws(input.file, limit, printProblem, &refusing);
  closeInput(input);
  const CheckSummary& check = counted.check;
  if (check.readFailed) {
    printError(_("lottery-draws: cannot read %s: %s\n"), path.c_str(), std::strerror(check.readError));
    return kExitUsage;
  }
  if (check.problems > 0) {
    printError(
                 ngettext("%s: %lld problem\n", "%s: %lld problems\n", static_cast<unsigned long>(check.problems)),
                 path.c_str(), static_cast<long long>(check.problems));
    printError(_("lottery-draws: stats counts a draws file only once check finds no problem in it\n"));
    return kExitProblems;
  }
  if (options.drawsGiven && options.draws > check.draws) {
    return usage(formatText(ngettext("--draws %lld, but %s holds %lld draw", "--draws %lld, but %s holds %lld draws",
                                     static_cast<unsigned long>(check.draws)),
                            static_cast<long long>(options.draws), path.c_str(), static_cast<long long>(check.draws)));
  }

  const StatsReport report = makeReport(path, counted);
  if (options.format == "csv") return writeReport(statsCsv(report), options.output);
  if (options.format == "html") return writeReport(statsHtml(report), options.output);
  return writeReport(statsText(report), options.output);
}

}  // namespace draws
