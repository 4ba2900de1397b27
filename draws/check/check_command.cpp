#include "draws/check/check_command.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "draws/draws_format.h"
#include "draws/exit_codes.h"
#include "draws/gap_notes.h"
#include "draws/input_file.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "draws/problem_messages.h"
#include "draws/shown_text.h"
#include "layouts/limits.h"
#include "platform/text_streams.h"

namespace draws {

namespace {

// lottery-digits takes at most this many draws at its prompt.
constexpr int64_t kMostDrawsTyped = layouts::kMaxDraws;

// What check gathers as it reads: the problems, printed at once, and the gaps
// in the draw numbers, for the summary. The draws file is read once and
// nothing of its draws is kept but the previous draw number.
struct CheckRun {
  ProblemPrinting printing;
  GapNotes gaps;
  std::vector<std::string> gapNotes;
  bool anyDraw = false;
  int32_t previousDrawNumber = 0;
};

void printRunProblem(void* context, const DrawsProblem& problem) {
  printProblem(&static_cast<CheckRun*>(context)->printing, problem);
}

// A gap between two draw lines next to each other, in whichever direction the
// file runs. Only the last four digits of a draw number are kept, so a step
// across the wrap (9999 to 0000, or 9998 to 0002) tells no gap: how many draws
// the wrap passed over is not in the file.
void noteGap(void* context, const DrawRead& draw) {
  auto& run = *static_cast<CheckRun*>(context);
  const int32_t from = run.previousDrawNumber;
  const int32_t to = draw.drawNumber;
  run.previousDrawNumber = to;
  if (!run.anyDraw) {
    run.anyDraw = true;
    return;
  }
  const int step = drawNumberStep(from, to);
  const int32_t lower = step > 0 ? from : to;
  const int32_t higher = step > 0 ? to : from;
  if (step != 0 && higher > lower + 1) {
    run.gaps.add(run.gapNotes, static_cast<uint64_t>(lower), static_cast<uint64_t>(higher));
  }
}

void printSummary(const std::string& path, const CheckSummary& summary, const std::vector<std::string>& notes) {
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
    const int step = drawNumberStep(summary.firstDrawNumber, summary.secondDrawNumber);
    const bool newestFirst = dated ? summary.firstDate > summary.secondDate : step < 0;
    const bool oldestFirst = dated ? summary.firstDate < summary.secondDate : step > 0;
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
  for (const std::string& note : notes) printOut("%s\n", note.c_str());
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
  CheckRun run{{&name, input.file, false}};
  const CheckSummary summary = checkDraws(input.file, printRunProblem, noteGap, &run);
  closeInput(input);
  if (summary.readFailed) {
    platform::flushText(stdout);
    printError(_("lottery-draws: cannot read %s: %s\n"), name.c_str(), std::strerror(summary.readError));
    return kExitUsage;
  }
  if (summary.problems > 0) {
    printOut(ngettext("%s: %lld problem\n", "%s: %lld problems\n", static_cast<unsigned long>(summary.problems)),
                name.c_str(), static_cast<long long>(summary.problems));
    return kExitProblems;
  }
  run.gaps.sumUp(run.gapNotes);
  printSummary(name, summary, run.gapNotes);
  return kExitSuccess;
}

}  // namespace draws
