#include "draws/check/check_command.h"

#include <cstdio>
#include <cstring>

#include "draws/import_limits.h"
#include "draws/input_file.h"
#include "draws/messages.h"
#include "draws/output.h"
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

std::string describeProblem(const Problem& problem) {
  const std::string byte = showByte(problem.byte);
  const int32_t first = problem.other;
  switch (problem.kind) {
    case ProblemKind::emptyFile:
      return _("the file is empty: the header and the draws are missing");
    case ProblemKind::byteOrderMark:
      return _("a byte order mark (a UTF-8 signature) stands before the header, and lottery-digits cannot "
               "read it: save the file as plain text without it");
    case ProblemKind::strayReturn:
      return _("a CR without an LF after it: lottery-digits reads nothing more of the line, up to the next LF");
    case ProblemKind::numbersPerDrawNotNumber:
      return formatText(_("the numbers per draw hold %s, which lottery-digits cannot read"), byte.c_str());
    case ProblemKind::numbersPerDrawOutOfRange:
      return formatText(_("the header gives %d numbers per draw; lottery-digits reads 1 to %d"), problem.value,
                        problem.other);
    case ProblemKind::poolNotNumber:
      return formatText(_("the pool size holds %s, which lottery-digits cannot read"), byte.c_str());
    case ProblemKind::poolOutOfRange:
      return formatText(_("the pool size is %d; it must be from %d to 99, so that a draw fits it and each "
                          "number fits two columns"),
                        problem.value, problem.other);
    case ProblemKind::noDraws:
      return _("no draw lines after the header: lottery-digits needs at least one");
    case ProblemKind::blankFirstDraw:
      return _("a blank line where the first draw belongs: lottery-digits reads it as a draw of zeros, and "
               "the draws end at the first blank line");
    case ProblemKind::drawNumberNotNumber:
      return formatText(_("the draw number holds %s, which lottery-digits cannot read"), byte.c_str());
    case ProblemKind::digitAfterDrawNumber: {
      const DrawColumns columns = drawColumns();
      return formatText(_("the digit %s is not read: the draw number must end in column %d and the numbers "
                          "start in column %d"),
                        byte.c_str(), columns.drawNumberEnd, columns.firstNumberColumn);
    }
    case ProblemKind::blankInNumber:
      return formatText(_("a blank in number %d (columns %d-%d) is read as 0"), problem.index, first, first + 1);
    case ProblemKind::tabInNumber:
      return formatText(_("a TAB in number %d (columns %d-%d) is read as 0; a TAB takes one column"),
                        problem.index, first, first + 1);
    case ProblemKind::signInNumber:
      return formatText(_("the sign %s in number %d (columns %d-%d) is read as 0"), byte.c_str(), problem.index,
                        first, first + 1);
    case ProblemKind::commaInNumber:
      return formatText(_("a comma in number %d (columns %d-%d) is read as 0"), problem.index, first, first + 1);
    case ProblemKind::nulInNumber:
      return formatText(_("a NUL byte in number %d (columns %d-%d) is read as 0"), problem.index, first,
                        first + 1);
    case ProblemKind::otherInNumber:
      return formatText(_("%s in number %d (columns %d-%d) is read as 0"), byte.c_str(), problem.index, first,
                        first + 1);
    case ProblemKind::foreignInNumber:
      return formatText(_("%s in number %d (columns %d-%d) stops lottery-digits"), byte.c_str(), problem.index,
                        first, first + 1);
    case ProblemKind::lineTooShort:
      return formatText(_("the line ends before number %d of %d: lottery-digits reads the missing digits as 0"),
                        problem.index, problem.other);
    case ProblemKind::numberOutsidePool:
      if (problem.other == 0) {
        return formatText(_("number %d is %02d; the numbers start at 1"), problem.index, problem.value);
      }
      return formatText(_("number %d is %02d, outside 1 to %d"), problem.index, problem.value, problem.other);
    case ProblemKind::repeatedNumber:
      return formatText(_("number %d repeats %02d, already number %d of this draw"), problem.index, problem.value,
                        problem.other);
  }
  return {};
}

std::string describeProblemIn(const Problem& problem, std::FILE* file) {
  if (problem.kind == ProblemKind::emptyFile) {
    // Read to its end by now, the file's position is its size.
    const long size = std::ftell(file);
    if (size > 0) {
      return formatText(ngettext("the file holds only %ld NUL or Ctrl-Z byte, which lottery-digits takes for the "
                                 "end of the file: the header and the draws are missing",
                                 "the file holds only %ld NUL or Ctrl-Z bytes, which lottery-digits takes for the "
                                 "end of the file: the header and the draws are missing",
                                 static_cast<unsigned long>(size)),
                        size);
    }
  }
  return describeProblem(problem);
}

int runCheck(const std::string& path) {
  InputFile input = openInput(path, false);
  if (input.file == nullptr) {
    printError("lottery-draws: %s\n", input.refusal.c_str());
    return kExitUsage;
  }
  Printing printing{&path, input.file};
  const CheckSummary summary = checkDraws(input.file, printProblem, &printing);
  closeInput(input);
  if (summary.readFailed) {
    std::fflush(stdout);
    printError(_("lottery-draws: cannot read %s: %s\n"), path.c_str(), std::strerror(summary.readError));
    return kExitUsage;
  }
  if (summary.problems > 0) {
    printOut(ngettext("%s: %lld problem\n", "%s: %lld problems\n", static_cast<unsigned long>(summary.problems)),
                path.c_str(), static_cast<long long>(summary.problems));
    return kExitProblems;
  }
  printSummary(path, summary);
  return kExitSuccess;
}

}  // namespace draws
