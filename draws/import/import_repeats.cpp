#include "draws/import/import_state.h"

#include <algorithm>
#include <string>

#include "draws/gap_notes.h"
#include "draws/messages.h"

namespace draws::importing {

namespace {

// The numbers of a draw in rising order, so that a draw typed twice in
// another order is the same.
std::string numbersOf(const TakenDraws& draws, uint32_t draw, int32_t numbers) {
  const auto count = static_cast<size_t>(numbers);
  std::string sorted(reinterpret_cast<const char*>(draws.drawn.data()) + draw * count, count);
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

// What the notes on the repeats left out say: the first few lines, then how many more.
struct RepeatNotes {
  size_t count = 0;
  const char* format;

  void add(TakenDraws& draws, int64_t line, int64_t first) {
    if (count++ < Survey::kLinesNamed) {
      draws.notes.push_back(formatText(format, static_cast<long long>(line), static_cast<long long>(first)));
    }
  }
  void sumUp(TakenDraws& draws) const {
    if (count <= Survey::kLinesNamed) return;
    const auto more = static_cast<unsigned long>(count - Survey::kLinesNamed);
    draws.notes.push_back(formatText(
        ngettext("And %lu more line so, left out too", "And %lu more lines so, left out too", more), more));
  }
};

// Of a group of draws that share a draw number (or a date), in the order of
// their lines: a later one with the same numbers is left out, named beside
// the first; one with other numbers is a problem where the draw number is
// the same, and another draw of that day where only the date is.
void judgeGroup(TakenDraws& draws, std::vector<uint32_t>& group, bool byNumber, int32_t numbers,
                std::vector<bool>& leftOut, RepeatNotes& notes) {
  if (group.size() < 2) return;
  std::sort(group.begin(), group.end(), [&](uint32_t a, uint32_t b) { return draws.lines[a] < draws.lines[b]; });
  std::vector<std::pair<std::string, uint32_t>> keyed;
  keyed.reserve(group.size());
  for (const uint32_t draw : group) keyed.emplace_back(numbersOf(draws, draw, numbers), draw);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t at = 1; at < keyed.size(); ++at) {
    if (keyed[at].first != keyed[at - 1].first) continue;
    // The first of the run is the one kept.
    size_t first = at - 1;
    while (first > 0 && keyed[first - 1].first == keyed[at].first) --first;
    leftOut[keyed[at].second] = true;
    notes.add(draws, draws.lines[keyed[at].second], draws.lines[keyed[first].second]);
  }
  if (!byNumber) return;
  const uint32_t kept = group.front();
  for (size_t at = 1; at < group.size(); ++at) {
    const uint32_t later = group[at];
    if (leftOut[later]) continue;
    draws.badLine(draws.lines[later], LineProblem::drawAgain,
                  formatText(_("draw %llu again; it is on line %lld already"),
                             static_cast<unsigned long long>(draws.drawNumbers[later]),
                             static_cast<long long>(draws.lines[kept])));
  }
}

// The gaps in the draw numbers, named as notes.
void noteGaps(TakenDraws& draws, const std::vector<uint32_t>& byValue, const std::vector<bool>& leftOut) {
  GapNotes gaps;
  uint32_t previous = UINT32_MAX;
  for (const uint32_t draw : byValue) {
    if (leftOut[draw]) continue;
    if (previous != UINT32_MAX && draws.drawNumbers[draw] > draws.drawNumbers[previous] + 1) {
      gaps.add(draws.notes, draws.drawNumbers[previous], draws.drawNumbers[draw]);
    }
    previous = draw;
  }
  gaps.sumUp(draws.notes);
}

}  // namespace

void leaveOutRepeats(const Request& request, const Shape& shape, TakenDraws& draws, DrawOrder& order) {
  const bool byNumber = shape.drawColumn >= 0;
  if (!byNumber && shape.dateColumn < 0) return;
  // Draws of one draw number (repeats judged on the whole numbers, never on
  // the four digits the file keeps), or else of one date, side by side.
  std::vector<uint32_t> byValue = order.newestFirst;
  if (byNumber) {
    const auto lower = [&](uint32_t a, uint32_t b) { return draws.drawNumbers[a] < draws.drawNumbers[b]; };
    // The newest first is most often the draw numbers falling: turned round, they need no sorting.
    std::reverse(byValue.begin(), byValue.end());
    if (!std::is_sorted(byValue.begin(), byValue.end(), lower)) std::stable_sort(byValue.begin(), byValue.end(), lower);
  }
  const auto same = [&](uint32_t a, uint32_t b) {
    return byNumber ? draws.drawNumbers[a] == draws.drawNumbers[b] : draws.dates[a] == draws.dates[b];
  };
  std::vector<bool> leftOut(draws.lines.size(), false);
  RepeatNotes notes{0, byNumber ? _("Line %lld repeats line %lld, its draw number and numbers alike, and is left out")
                                : _("Line %lld repeats line %lld, its date and numbers alike, and is left out")};
  std::vector<uint32_t> group;
  for (size_t at = 0; at < byValue.size();) {
    size_t end = at + 1;
    while (end < byValue.size() && same(byValue[at], byValue[end])) ++end;
    if (end - at > 1) {
      group.assign(byValue.begin() + static_cast<std::ptrdiff_t>(at), byValue.begin() + static_cast<std::ptrdiff_t>(end));
      judgeGroup(draws, group, byNumber, request.numbers, leftOut, notes);
    }
    at = end;
  }
  notes.sumUp(draws);
  if (byNumber) noteGaps(draws, byValue, leftOut);
  if (notes.count == 0) return;
  std::vector<uint32_t>& newestFirst = order.newestFirst;
  newestFirst.erase(std::remove_if(newestFirst.begin(), newestFirst.end(), [&](uint32_t draw) { return leftOut[draw]; }),
                    newestFirst.end());
}

}  // namespace draws::importing
