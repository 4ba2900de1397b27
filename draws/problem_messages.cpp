#include "draws/problem_messages.h"

#include "draws/draws_format.h"
#include "draws/messages.h"
#include "draws/output.h"
#include "platform/tool_files.h"

namespace draws {

std::string describeProblem(const DrawsProblem& problem) {
  const std::string byte = showByte(problem.byte);
  const int32_t first = problem.other;
  switch (problem.kind) {
    case DrawsProblemKind::emptyFile:
      return _("the file is empty: the header and the draws are missing");
    case DrawsProblemKind::byteOrderMark:
      return _("a byte order mark (a UTF-8 signature) stands before the header, and lottery-digits cannot "
               "read it: save the file as plain text without it");
    case DrawsProblemKind::strayReturn:
      return _("a CR without an LF after it: lottery-digits reads nothing more of the line, up to the next LF");
    case DrawsProblemKind::numbersPerDrawNotNumber:
      return formatText(_("the numbers per draw hold %s, which lottery-digits cannot read"), byte.c_str());
    case DrawsProblemKind::numbersPerDrawOutOfRange:
      return formatText(ngettext("the header gives %d number per draw; lottery-digits reads 1 to %d",
                                 "the header gives %d numbers per draw; lottery-digits reads 1 to %d",
                                 static_cast<unsigned long>(problem.value)),
                        problem.value, problem.other);
    case DrawsProblemKind::poolNotNumber:
      return formatText(_("the pool size holds %s, which lottery-digits cannot read"), byte.c_str());
    case DrawsProblemKind::poolOutOfRange:
      return formatText(_("the pool size is %d; it must be from %d to %d, so that a draw fits it and each "
                          "number fits two columns"),
                        problem.value, problem.other, kLargestPool);
    case DrawsProblemKind::noDraws:
      return _("no draw lines after the header: lottery-digits needs at least one");
    case DrawsProblemKind::blankFirstDraw:
      return _("a blank line where the first draw belongs: lottery-digits reads it as a draw of zeros, and "
               "the draws end at the first blank line");
    case DrawsProblemKind::drawNumberNotNumber:
      return formatText(_("the draw number holds %s, which lottery-digits cannot read"), byte.c_str());
    case DrawsProblemKind::digitAfterDrawNumber: {
      const DrawColumns columns = drawColumns();
      return formatText(_("the digit %s is not read: the draw number must end in column %d and the numbers "
                          "start in column %d"),
                        byte.c_str(), columns.drawNumberEnd, columns.firstNumberColumn);
    }
    case DrawsProblemKind::blankInNumber:
      return formatText(_("a blank in number %d (columns %d-%d) is read as 0"), problem.index, first, first + 1);
    case DrawsProblemKind::tabInNumber:
      return formatText(_("a TAB in number %d (columns %d-%d) is read as 0; a TAB takes one column"),
                        problem.index, first, first + 1);
    case DrawsProblemKind::signInNumber:
      return formatText(_("the sign %s in number %d (columns %d-%d) is read as 0"), byte.c_str(), problem.index,
                        first, first + 1);
    case DrawsProblemKind::commaInNumber:
      return formatText(_("a comma in number %d (columns %d-%d) is read as 0"), problem.index, first, first + 1);
    case DrawsProblemKind::nulInNumber:
      return formatText(_("a NUL byte in number %d (columns %d-%d) is read as 0"), problem.index, first,
                        first + 1);
    case DrawsProblemKind::otherInNumber:
      return formatText(_("%s in number %d (columns %d-%d) is read as 0"), byte.c_str(), problem.index, first,
                        first + 1);
    case DrawsProblemKind::foreignInNumber:
      return formatText(_("%s in number %d (columns %d-%d) stops lottery-digits"), byte.c_str(), problem.index,
                        first, first + 1);
    case DrawsProblemKind::lineTooShort:
      return formatText(_("the line ends before number %d of %d: lottery-digits reads the missing digits as 0"),
                        problem.index, problem.other);
    case DrawsProblemKind::numberOutsidePool:
      if (problem.other == 0) {
        return formatText(_("number %d is %02d; the numbers start at 1"), problem.index, problem.value);
      }
      return formatText(_("number %d is %02d, outside 1 to %d"), problem.index, problem.value, problem.other);
    case DrawsProblemKind::repeatedNumber:
      return formatText(_("number %d repeats %02d, already number %d of this draw"), problem.index, problem.value,
                        problem.other);
  }
  return {};
}

std::string describeProblemIn(const DrawsProblem& problem, std::FILE* file) {
  if (problem.kind == DrawsProblemKind::emptyFile) {
    // Read to its end by now, the file's position is its size.
    const long size = platform::streamPosition(file);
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

void printProblem(void* printing, const DrawsProblem& problem) {
  const auto& where = *static_cast<ProblemPrinting*>(printing);
  const std::string message = describeProblemIn(problem, where.file);
  const auto line = static_cast<long long>(problem.line);
  const auto column = static_cast<long long>(problem.column);
  void (*const print)(const char*, ...) = where.onStandardError ? printError : printOut;
  print("%s:%lld:%lld: %s\n", where.path->c_str(), line, column, message.c_str());
}

}  // namespace draws
