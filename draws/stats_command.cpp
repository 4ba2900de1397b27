#include "draws/stats_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "draws/check_command.h"
#include "draws/input_file.h"
#include "draws/messages.h"
#include "draws/stats.h"
#include "draws/stats_formats.h"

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
  std::fprintf(stderr, "%s:%lld:%lld: %s\n", refusing.path->c_str(), static_cast<long long>(problem.line),
               static_cast<long long>(problem.column), describeProblemIn(problem, refusing.file).c_str());
}

int usage(const std::string& message) {
  std::fprintf(stderr, "lottery-draws: %s\n", message.c_str());
  return kExitUsage;
}

// The report written whole: to the standard output, or to a file made only
// once the report is ready, so that a refused draws file leaves it untouched.
int writeReport(const std::string& report, const std::string& output) {
  if (output.empty()) {
    std::fwrite(report.data(), 1, report.size(), stdout);
    return kExitSuccess;
  }
  std::FILE* file = std::fopen(output.c_str(), "wb");
  bool written = file != nullptr && std::fwrite(report.data(), 1, report.size(), file) == report.size();
  int error = errno;
  if (file != nullptr && std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    // Half a report is no report.
    if (file != nullptr) std::remove(output.c_str());
    return usage(formatText(_("cannot write %s: %s"), output.c_str(), std::strerror(error)));
  }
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
  std::error_code failed;
  if (!options.output.empty() && std::filesystem::equivalent(options.output, options.path, failed)) {
    return usage(formatText(_("--output %s is the draws file itself; name another file"), options.output.c_str()));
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
    std::fprintf(stderr, _("lottery-draws: cannot read %s: %s\n"), path.c_str(), std::strerror(check.readError));
    return kExitUsage;
  }
  if (check.problems > 0) {
    std::fprintf(stderr,
                 ngettext("%s: %lld problem\n", "%s: %lld problems\n", static_cast<unsigned long>(check.problems)),
                 path.c_str(), static_cast<long long>(check.problems));
    std::fprintf(stderr, _("lottery-draws: stats counts a draws file only once check finds no problem in it\n"));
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
