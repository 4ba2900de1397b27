/*
 * Checks the request, then the output, then the draws, and builds and writes a report only when
 * none of them has been refused. Each of these calls gives an exit code, and the first that is not
 * kExitSuccess ends the run. The counts come from one pass over the file, made in a callback that
 * leaves them in a local of runStats. Whether --compare can be met is judged after that pass,
 * since it depends on how many draws lie below the period.
 */
#include "draws/stats/stats_command.h"

#include "draws/counted_file.h"
#include "draws/exit_codes.h"
#include "draws/messages.h"
#include "draws/period.h"
#include "draws/shown_text.h"
#include "draws/stats/stats.h"
#include "draws/stats/stats_formats.h"

namespace draws {

int runStats(const StatsOptions& options) {
  Period period{};
  if (const int refused = refuseRequest(options.format, options.period, options.output, options.path, period);
      refused != kExitSuccess) {
    return refused;
  }
  // An earlier report of stats is replaced unasked; any other file (an
  // import's source, a spreadsheet) only with --force.
  bool replace = true;
  if (const int refused = refuseForeignOutput(options.output, options.force, "stats", isStatsReport, replace);
      refused != kExitSuccess) {
    return refused;
  }
  DrawsCounted counted{};
  // countDrawsFile gets back only the check and the span, so the full counts go into counted,
  // captured by reference, for makeReport below.
  const auto pass = [&](std::FILE* file, ProblemHandler handler, void* context) {
    counted = countDraws(file, period, handler, context);
    return PassTaken{counted.check, counted.span};
  };
  if (const int refused = countDrawsFile(
          options.path, period, _("lottery-draws: stats counts a draws file only once check finds no problem in it\n"),
          pass);
      refused != kExitSuccess) {
    return refused;
  }

  // The name as the messages and the report show it: a name may hold control characters too.
  const std::string name = shownName(options.path);
  // Fewer draws before than counted means the file ended first: with 3 of 4 draws counted, only 1
  // is left.
  if (options.compare && counted.before.draws < counted.draws) {
    return usageError(formatText(ngettext("--compare sets the period beside the %lld draws before it, but %s holds "
                                          "%lld draw below it",
                                          "--compare sets the period beside the %lld draws before it, but %s holds "
                                          "%lld draws below it",
                                          static_cast<unsigned long>(counted.before.draws)),
                                 static_cast<long long>(counted.draws), name.c_str(),
                                 static_cast<long long>(counted.before.draws)));
  }

  StatsReport report = makeReport(name, counted);
  report.compared = options.compare;
  report.title = options.title;
  if (options.format == "csv") return writeReport(statsCsv(report), options.output, replace);
  if (options.format == "html") return writeReport(statsHtml(report), options.output, replace);
  return writeReport(statsText(report), options.output, replace);
}

}  // namespace draws
