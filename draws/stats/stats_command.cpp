#include "draws/stats/stats_command.h"

#include "draws/counted_file.h"
#include "draws/exit_codes.h"
#include "draws/input_file.h"
#include "draws/messages.h"
#include "draws/period.h"
#include "draws/stats/stats.h"
#include "draws/stats/stats_formats.h"

namespace draws {

int runStats(const StatsOptions& options) {
  if (const int refused = refuseFormat(options.format); refused != kExitSuccess) return refused;
  Period period{};
  std::string refusal;
  if (!readPeriod(options.period, period, refusal)) return usageError(refusal);
  if (const int refused = refuseOutput(options.output, options.path); refused != kExitSuccess) return refused;

  const std::string& path = options.path;
  // Only a regular file, as check reads it: a named pipe would hold the count up.
  InputFile input = openInput(path, false);
  if (input.file == nullptr) return usageError(input.refusal);
  ProblemPrinter printer{&path, input.file};
  const DrawsCounted counted = countDraws(input.file, period, printProblem, &printer);
  closeInput(input);
  const CheckSummary& check = counted.check;
  if (const int refused =
          refuseChecked(path, check, _("lottery-draws: stats counts a draws file only once check finds no problem in it\n"));
      refused != kExitSuccess) {
    return refused;
  }
  const std::string shortfall = periodShortfall(period, counted.span, path);
  if (!shortfall.empty()) return usageError(shortfall);

  const StatsReport report = makeReport(path, counted);
  if (options.format == "csv") return writeReport(statsCsv(report), options.output);
  if (options.format == "html") return writeReport(statsHtml(report), options.output);
  return writeReport(statsText(report), options.output);
}

}  // namespace draws
