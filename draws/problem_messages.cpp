/*
 * Turns a problem found in a draws file into one sentence in the user's language. The problem's
 * kind picks the sentence, and the kind also decides what the value, index and other fields mean,
 * so a case must read them as that kind fills them. describeProblemIn looks at the open file for
 * the one kind whose wording depends on its size and leaves the rest to describeProblem. Nothing
 * is kept between calls.
 */
#include "draws/problem_messages.h"

#include "draws/messages.h"

namespace draws {

std::string describeProblem(const Problem& problem) {
  // Held in a named string because the cases pass its c_str(), which must stay valid until the
  // message is built.
  const std::string byte = showByte(problem.byte);
  // A column only for the kinds about the characters of a number, which fills two columns: 7 here
  // is shown as "columns 7-8". Elsewhere the same field is a limit, a count or an earlier
  // position.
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
      // The plural form follows the number found, not the limit. A negative number turns huge in
      // the cast, which picks the English plural, while the text still prints it as it is.
      return formatText(ngettext("the header gives %d number per draw; lottery-digits reads 1 to %d",
                                 "the header gives %d numbers per draw; lottery-digits reads 1 to %d",
                                 static_cast<unsigned long>(problem.value)),
                        problem.value, problem.other);
    case ProblemKind::poolNotNumber:
      return formatText(_("the pool size holds %s, which lottery-digits cannot read"), byte.c_str());
    case ProblemKind::poolOutOfRange:
      // Here other is the lowest pool allowed: value 120 with other 6 gives "the pool size is 120;
      // it must be from 6 to 99".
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
      // The columns are asked for, not written into the text, so the message follows the layout
      // drawColumns gives.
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
      // With other 0 there is no upper limit to name, and the general wording would read "outside
      // 1 to 0".
      if (problem.other == 0) {
        return formatText(_("number %d is %02d; the numbers start at 1"), problem.index, problem.value);
      }
      return formatText(_("number %d is %02d, outside 1 to %d"), problem.index, problem.value, problem.other);
    case ProblemKind::repeatedNumber:
      // Here other is the earlier position: index 5, value 7 and other 2 give "number 5 repeats
      // 07, already number 2 of this draw".
      return formatText(_("number %d repeats %02d, already number %d of this draw"), problem.index, problem.value,
                        problem.other);
  }
  // Reached only by a kind that no case handles; the message is then empty.
  return {};
}

std::string describeProblemIn(const Problem& problem, std::FILE* file) {
  if (problem.kind == ProblemKind::emptyFile) {
    // Read to its end by now, the file's position is its size.
    const long size = std::ftell(file);
    // ftell gives -1 when it fails, so a failure and a true size of 0 both fall through to the
    // plain empty-file message.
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

}  // namespace draws
