/*
 * Turns the gathered messages into the text a person reads. One pass over them in line order
 * writes those of the first few lines of each kind and counts the lines seen; a second pass, over
 * the kinds, uses these counts to write one closing line for each kind that has more.
 */
#include "draws/import/line_problems.h"

#include <algorithm>

#include "draws/messages.h"

namespace draws {

std::string describeBadLines(const BadLines& problems, const std::string& sourceName, int32_t numbers,
                             int32_t pool) {
  std::vector<const LineMessage*> inOrder;
  inOrder.reserve(problems.messages.size());
  for (const LineMessage& message : problems.messages) inOrder.push_back(&message);
  // Stable, so that two messages on one line keep the order in which they were added. Pointers are
  // sorted, as the messages themselves are const here.
  std::stable_sort(inOrder.begin(), inOrder.end(),
                   [](const LineMessage* a, const LineMessage* b) { return a->line < b->line; });
  std::string text;
  // Lines are counted, not messages: a line with two numbers outside the pool
  // is one line of that problem.
  size_t seen[kProblemKinds] = {};
  // Zero means no line of this kind yet, which relies on lines being numbered from 1.
  int64_t lastLine[kProblemKinds] = {};
  for (const LineMessage* message : inOrder) {
    const auto kind = static_cast<int>(message->kind);
    if (message->line != lastLine[kind]) {
      lastLine[kind] = message->line;
      ++seen[kind];
    }
    // The count is of lines, so a further message on the third line is still written; the fourth
    // line is the first left out.
    if (seen[kind] > kLinesShownPerProblem) continue;
    text += formatText("%s:%lld: %s\n", sourceName.c_str(), static_cast<long long>(message->line),
                       message->text.c_str());
  }
  for (int kind = 0; kind < kProblemKinds; ++kind) {
    if (seen[kind] <= kLinesShownPerProblem) continue;
    // The check above keeps this unsigned subtraction from wrapping: 299 lines seen give 296 more.
    const auto more = static_cast<unsigned long>(seen[kind] - kLinesShownPerProblem);
    std::string what;
    switch (static_cast<LineProblem>(kind)) {
      case LineProblem::outsidePool:
        // With a pool of 49 and a lowest of 50, the highest alone tells enough. A lowest of 0 lies
        // below the range, so both ends are named.
        what = problems.lowestOutside > static_cast<uint64_t>(pool)
                   ? formatText(_("numbers up to %llu, above the pool of %d"),
                                static_cast<unsigned long long>(problems.highestOutside), pool)
                   : formatText(_("numbers from %llu to %llu, outside 1 to %d"),
                                static_cast<unsigned long long>(problems.lowestOutside),
                                static_cast<unsigned long long>(problems.highestOutside), pool);
        break;
      case LineProblem::tooFew:
        what = formatText(_("too few numbers, as few as %zu, where %d are needed"), problems.fewest, numbers);
        break;
      case LineProblem::twice:
        what = _("a number twice in a draw");
        break;
      case LineProblem::notNumbers:
        what = _("text where numbers belong");
        break;
      case LineProblem::badDrawNumber:
        what = _("draw numbers that are no numbers");
        break;
      case LineProblem::badDate:
        what = _("dates that cannot be read");
        break;
      case LineProblem::noNumbers:
        what = _("rows without numbers among the draws");
        break;
      case LineProblem::drawAgain:
        what = _("draw numbers that came before");
        break;
      case LineProblem::dateOutOfOrder:
        what = _("dates out of the order of the others");
        break;
      case LineProblem::futureDate:
        what = _("dates in the future");
        break;
    }
    text += formatText(ngettext("%s: and %lu more line: %s\n", "%s: and %lu more lines: %s\n", more),
                       sourceName.c_str(), more, what.c_str());
  }
  return text;
}

}  // namespace draws
