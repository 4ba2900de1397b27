#include "draws/import/import_state.h"

#include <algorithm>

#include "draws/messages.h"
#include "draws/output.h"
#include "platform/program_files.h"

namespace draws::importing {

namespace {

// Which way a source runs by a column of its values: by its first value and
// its last. 1: rising, -1: falling, 0: they are the same (every value, say).
template <class Value>
int directionOf(const std::vector<Value>& values) {
  return values.front() < values.back() ? 1 : values.back() < values.front() ? -1 : 0;
}

// The machine's local date as YYYYMMDD: a draw is never dated after it.
int32_t localToday() {
  const int32_t today = platform::localDate();
  return today != 0 ? today : 99991231;
}

std::string shownDate(int32_t date) {
  char text[11];
  formatDate(date, text);
  return text;
}

// Days from a fixed day, so that dates far apart are told from dates near.
int64_t dayNumber(int32_t date) {
  int64_t year = date / 10000;
  const int64_t month = date / 100 % 100;
  const int64_t day = date % 100;
  year -= month <= 2 ? 1 : 0;
  const int64_t era = year / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
}

// The draws whose dates break the order of the others: in the order of the
// draw numbers where there are any, else in the source's. Of two neighbours
// out of order, the one whose date lies farther from the middle date of all
// is named, so that a slip is named and not its innocent neighbour.
std::vector<uint32_t> datesOutOfOrder(const TakenDraws& draws, bool byNumber, bool risingSource) {
  const size_t count = draws.dates.size();
  std::vector<uint32_t> sequence(count);
  for (uint32_t at = 0; at < count; ++at) sequence[at] = at;
  size_t up = 0;
  size_t down = 0;
  const auto countSteps = [&](const auto& values) {
    up = 0;
    down = 0;
    for (size_t at = 1; at < count; ++at) {
      up += values[sequence[at - 1]] < values[sequence[at]] ? 1 : 0;
      down += values[sequence[at - 1]] > values[sequence[at]] ? 1 : 0;
    }
  };
  if (byNumber) {
    countSteps(draws.drawNumbers);
    if (up + 1 != count && down + 1 != count) {
      std::stable_sort(sequence.begin(), sequence.end(),
                       [&](uint32_t a, uint32_t b) { return draws.drawNumbers[a] < draws.drawNumbers[b]; });
    }
  }
  countSteps(draws.dates);
  if (up == 0 || down == 0) return {};
  const bool rising = up != down ? up > down : byNumber || risingSource;
  std::vector<int32_t> middle = draws.dates;
  std::nth_element(middle.begin(), middle.begin() + static_cast<std::ptrdiff_t>(count / 2), middle.end());
  const int64_t middleDay = dayNumber(middle[count / 2]);
  const auto distance = [&](uint32_t draw) {
    const int64_t apart = dayNumber(draws.dates[draw]) - middleDay;
    return apart < 0 ? -apart : apart;
  };
  std::vector<uint32_t> broken;
  uint32_t last = sequence.front();
  for (size_t at = 1; at < count; ++at) {
    const uint32_t draw = sequence[at];
    const bool inOrder = rising ? draws.dates[last] <= draws.dates[draw] : draws.dates[last] >= draws.dates[draw];
    if (inOrder) {
      last = draw;
    } else if (distance(draw) >= distance(last)) {
      broken.push_back(draw);
    } else {
      broken.push_back(last);
      last = draw;
    }
  }
  std::sort(broken.begin(), broken.end());
  return broken;
}

// Where the source's own order is told by the dates or the draw numbers and
// the option says the other: refused, naming both.
bool optionDisagrees(const Request& request, const TakenDraws& draws, const DrawOrder& order) {
  const ImportOptions& options = *request.options;
  if (order.told == OrderTold::option || (!options.newestFirst && !options.oldestFirst)) return false;
  if (options.newestFirst == !order.risingSource) return false;
  const size_t last = draws.lines.size() - 1;
  const auto firstLine = static_cast<long long>(draws.lines.front());
  const auto lastLine = static_cast<long long>(draws.lines[last]);
  const char* const name = request.sourceName.c_str();
  if (order.told == OrderTold::dates) {
    printError(order.risingSource
                   ? _("lottery-draws: %s: its dates put the oldest draw first (%s on line %lld, %s on line %lld), "
                       "but --newest-first says the newest comes first\n")
                   : _("lottery-draws: %s: its dates put the newest draw first (%s on line %lld, %s on line %lld), "
                       "but --oldest-first says the oldest comes first\n"),
               name, shownDate(draws.dates.front()).c_str(), firstLine, shownDate(draws.dates[last]).c_str(),
               lastLine);
  } else {
    printError(order.risingSource
                   ? _("lottery-draws: %s: its draw numbers put the oldest draw first (draw %llu on line %lld, draw "
                       "%llu on line %lld), but --newest-first says the newest comes first\n")
                   : _("lottery-draws: %s: its draw numbers put the newest draw first (draw %llu on line %lld, draw "
                       "%llu on line %lld), but --oldest-first says the oldest comes first\n"),
               name, static_cast<unsigned long long>(draws.drawNumbers.front()), firstLine,
               static_cast<unsigned long long>(draws.drawNumbers[last]), lastLine);
  }
  return true;
}

// Which way the source runs: by its dates, else by its draw numbers, else as
// the option says. False where none tells it (nothing is printed).
bool tellDirection(const Request& request, const Shape& shape, const TakenDraws& draws, DrawOrder& order) {
  const ImportOptions& options = *request.options;
  const bool byDate = shape.dateColumn >= 0;
  const bool byNumber = shape.drawColumn >= 0;
  if (draws.drawNumbers.size() < 2) {
    // One draw has no order; what would have told it is said all the same.
    order.told = byDate ? OrderTold::dates : byNumber ? OrderTold::drawNumbers : OrderTold::option;
    order.risingSource = order.told == OrderTold::option && options.oldestFirst;
    return byDate || byNumber || options.newestFirst || options.oldestFirst;
  }
  const int byDates = byDate ? directionOf(draws.dates) : 0;
  const int byNumbers = byNumber ? directionOf(draws.drawNumbers) : 0;
  if (byDates != 0) {
    order.told = OrderTold::dates;
    order.risingSource = byDates > 0;
  } else if (byNumbers != 0) {
    order.told = OrderTold::drawNumbers;
    order.risingSource = byNumbers > 0;
  } else if (options.newestFirst || options.oldestFirst) {
    order.told = OrderTold::option;
    order.risingSource = options.oldestFirst;
  } else {
    return false;
  }
  return true;
}

// The dates that cannot be a draw's: out of the order of the others, or after today.
void judgeDates(const DrawOrder& order, bool byNumber, TakenDraws& draws) {
  for (const uint32_t draw : datesOutOfOrder(draws, byNumber, order.risingSource)) {
    draws.badLine(draws.lines[draw], LineProblem::dateOutOfOrder,
                  formatText(_("the date %s is out of the order of the dates around it"),
                             shownDate(draws.dates[draw]).c_str()));
  }
  const int32_t today = localToday();
  for (size_t draw = 0; draw < draws.dates.size(); ++draw) {
    if (draws.dates[draw] <= today) continue;
    draws.badLine(draws.lines[draw], LineProblem::futureDate,
                  formatText(_("the date %s lies in the future"), shownDate(draws.dates[draw]).c_str()));
  }
}

}  // namespace

Outcome orderDraws(const Request& request, const Shape& shape, TakenDraws& draws, DrawOrder& order) {
  const bool byDate = shape.dateColumn >= 0;
  const bool byNumber = shape.drawColumn >= 0;
  const bool told = tellDirection(request, shape, draws, order);
  if (draws.problems.empty()) {
    if (!told && !byDate && !byNumber) {
      printError(_("lottery-draws: %s has neither dates nor draw numbers, so the order of its draws cannot be "
                   "told: give --newest-first or --oldest-first\n"),
                 request.sourceName.c_str());
      return Outcome::refused;
    }
    // Draw numbers that do not tell it are the same at both ends: a repeat,
    // which is a problem of its own.
    if (!told) {
      printError(_("lottery-draws: %s: its dates do not tell the order of its draws, and it has no draw numbers: "
                   "give --newest-first or --oldest-first\n"),
                 request.sourceName.c_str());
      return Outcome::refused;
    }
    // One draw has no order an option could contradict.
    if (draws.drawNumbers.size() > 1 && optionDisagrees(request, draws, order)) return Outcome::refused;
  }
  if (byDate) judgeDates(order, byNumber, draws);

  const size_t count = draws.drawNumbers.size();
  order.newestFirst.resize(count);
  for (uint32_t at = 0; at < count; ++at) order.newestFirst[at] = at;
  // Histories come newest or oldest first: the source's order, or that
  // turned round, needs no sorting.
  if (order.risingSource) std::reverse(order.newestFirst.begin(), order.newestFirst.end());
  if (!byDate && !byNumber) return Outcome::fine;
  // Draws of one day (or one draw number) in the source's own direction: the
  // later line is the later draw where the source runs oldest first.
  const auto newer = [&](uint32_t a, uint32_t b) {
    if (byDate && draws.dates[a] != draws.dates[b]) return draws.dates[a] > draws.dates[b];
    if (byNumber && draws.drawNumbers[a] != draws.drawNumbers[b]) return draws.drawNumbers[a] > draws.drawNumbers[b];
    return order.risingSource ? a > b : a < b;
  };
  std::vector<uint32_t>& newestFirst = order.newestFirst;
  if (!std::is_sorted(newestFirst.begin(), newestFirst.end(), newer)) {
    std::sort(newestFirst.begin(), newestFirst.end(), newer);
  }
  return Outcome::fine;
}

}  // namespace draws::importing
