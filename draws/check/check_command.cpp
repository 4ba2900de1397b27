#include "draws/check/check_command.h"

#include <cstdio>
#include <cstring>

#include "draws/import_limits.h"
#include "draws/input_file.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "draws/shown_text.h"
#include "layouts/limits.h"

namespace draws {

namespace {

// lottery-digits takes at most this many draws at its prompt.
constexpr int64_t kMostDrawsTyped = layouts::kMaxDraws;

struct Printing {
  const std::string* path;
  std::FILE* file;
};

void printProblem(void* context, const Problem& problem) {
  const auto& printing = *static_cast<Printing*>(context);
  printOut("%s:%lld:%lld: %s\n", printing.path->c_str(), static_cast<long long>(problem.line),
              static_cast<long long>(problem.column), describeProblemIn(problem, printing.file).c_str());
}

void printSummary(const std::string& path, const CheckSummary& summary) {
  printOut(_("%s: no problems found\n"), path.c_str());
  printOut(_("Lottery: %d of %d\n"), summary.numbersPerDraw, summary.poolSize);
  const auto draws = static_cast<long long>(summary.draws);
  const auto lastLine = static_cast<long long>(summary.lastDrawLine);
  if (summary.draws == 1) {
    printOut(_("Draws: 1, on line 2: draw %d\n"), summary.firstDrawNumber);
  } else {
    printOut(_("Draws: %lld, on lines 2 to %lld\n"), draws, lastLine);
    // By the dates where the lines carry them, else by the draw numbers,
    // which wrap past 9999.
    const bool dated = summary.firstDate != 0 && summary.secondDate != 0 && summary.firstDate != summary.secondDate;
    const auto wrap = static_cast<int32_t>(kDrawNumberWrap);
    const int32_t up = ((summary.secondDrawNumber - summary.firstDrawNumber) % wrap + wrap) % wrap;
    const bool newestFirst = dated ? summary.firstDate > summary.secondDate : up >= wrap / 2;
    const bool oldestFirst = dated ? summary.firstDate < summary.secondDate : up != 0 && up < wrap / 2;
    if (newestFirst) {
      printOut(_("The newest draw comes first: draw %d, down to draw %d\n"), summary.firstDrawNumber,
                  summary.lastDrawNumber);
    } else if (oldestFirst) {
      printOut(_("The oldest draw comes first: draw %d, up to draw %d (lottery-digits counts the draws at "
                    "the top of the file)\n"),
                  summary.firstDrawNumber, summary.lastDrawNumber);
    } else {
      printOut(_("First draw %d, last draw %d\n"), summary.firstDrawNumber, summary.lastDrawNumber);
    }
  }
  if (summary.orderDisagreesLine > 0) {
    printOut(_("Line %lld: the dates and the draw numbers tell opposite orders; the order is judged by the "
                  "dates\n"),
                static_cast<long long>(summary.orderDisagreesLine));
  }
  if (summary.linesAfterBlank > 0) {
    printOut(ngettext("Line %lld is blank: the draws end there, and the %lld line with text after it is "
                         "not read\n",
                         "Line %lld is blank: the draws end there, and the %lld lines with text after it are "
                         "not read\n",
                         static_cast<unsigned long>(summary.linesAfterBlank)),
                static_cast<long long>(summary.blankLine), static_cast<long long>(summary.linesAfterBlank));
  }
  const long long most = summary.draws < kMostDrawsTyped ? draws : kMostDrawsTyped;
  printOut(_("At the prompt of lottery-digits, type a number of draws from 1 to %lld\n"), most);
}

}  // namespace

int runCheck(const std::string& path) {
  InputFile input = openInput(path, false);
  if (input.file == nullptr) {
    printError("lottery-draws: %s\n", input.refusal.c_str());
    return kExitUsage;
  }
  // The name as every message shows it: a name may hold control characters too.
  const std::string name = shownName(path);
  Printing printing{&name, input.file};
  const CheckSummary summary = checkDraws(input.file, printProblem, &printing);
  closeInput(input);
  if (summary.readFailed) {
    std::fflush(stdout);
    printError(_("lottery-draws: cannot read %s: %s\n"), name.c_str(), std::strerror(summary.readError));
    return kExitUsage;
  }
  if (summary.problems > 0) {
    printOut(ngettext("%s: %lld problem\n", "%s: %lld problems\n", static_cast<unsigned long>(summary.problems)),
                name.c_str(), static_cast<long long>(summary.problems));
    return kExitProblems;
  }
  printSummary(name, summary);
  return kExitSuccess;
}

}  // namespace draws
