#include "draws/ticket/ticket.h"

#include <algorithm>
#include <cmath>

#include "draws/draws_lines.h"
#include "draws/ticket/ticket_chance.h"

namespace draws {

namespace {

struct Counting {
  ProblemHandler handler;
  void* context;
  const Ticket* ticket;
  PeriodFilter filter;
  TicketCounted* counted;
};

void passProblem(void* context, const Problem& problem) {
  auto& counting = *static_cast<Counting*>(context);
  counting.handler(counting.context, problem);
}

void countDraw(void* context, const DrawRead& draw) {
  auto& counting = *static_cast<Counting*>(context);
  TicketCounted& counted = *counting.counted;
  if (!counting.filter.takes(draw)) return;
  ++counted.draws;
  // The date is read only for a draw the report may name: most draws are
  // counted and forgotten.
  const auto drawSeen = [&draw] { return DrawSeen{draw.line->number, draw.drawNumber, dateOfDraw(draw)}; };

  const bool* holds = counting.ticket->holds;
  int32_t matched[kMostMatches];
  int32_t matches = 0;
  for (int32_t k = 0; k < draw.count && k < kMostMatches; ++k) {
    // A line with a problem may hold anything; the file is refused then anyway.
    const auto x = static_cast<uint32_t>(draw.numbers[k]);
    // Without a branch: whether a number is the ticket's is a coin a
    // processor cannot foresee.
    matched[matches] = static_cast<int32_t>(x);
    matches += x < kNumbersEnd && holds[x] ? 1 : 0;
  }
  const int64_t before = counted.matchDraws[matches]++;
  // The file runs from the newest draw down, so the first met are the newest.
  if (before < kListedDraws) {
    MatchedDraw& kept = counted.newest[matches][before];
    kept.draw = drawSeen();
    kept.matches = matches;
    std::sort(matched, matched + matches);
    std::copy(matched, matched + matches, kept.numbers);
  }

  Stretch& now = counted.quietNow;
  if (matches >= kQuietBelow) {
    now.length = 0;
    return;
  }
  if (now.length++ == 0) now.newest = drawSeen();
  // Of stretches equally long, the newest is the one shown; the oldest draw of
  // the one under way matters only once it is the longest.
  if (now.length > counted.longestQuiet.length) {
    now.oldest = now.length == 1 ? now.newest : drawSeen();
    counted.longestQuiet = now;
  }
}

}  // namespace

Ticket makeTicket(std::vector<int32_t> numbers) {
  Ticket ticket{};
  std::sort(numbers.begin(), numbers.end());
  for (const int32_t x : numbers) {
    if (x >= 0 && x < static_cast<int32_t>(kNumbersEnd)) ticket.holds[x] = true;
  }
  ticket.numbers = std::move(numbers);
  return ticket;
}

void countTicket(std::FILE* file, const Ticket& ticket, const Period& period, ProblemHandler handler, void* context,
                 TicketCounted& counted) {
  counted = TicketCounted{};
  Counting counting{handler, context, &ticket, PeriodFilter(period), &counted};
  counted.check = checkDraws(file, passProblem, countDraw, &counting);
  counted.span = counting.filter.span();
  counted.lottery = {counted.check.numbersPerDraw, counted.check.poolSize};
}

TicketReport makeTicketReport(const std::string& path, const std::string& title, const TicketCounted& counted,
                              const std::vector<int32_t>& ticket) {
  TicketReport report{};
  report.path = path;
  report.title = title;
  report.counted = &counted;
  report.ticket = ticket;
  const Lottery& lottery = counted.lottery;
  const auto size = static_cast<int32_t>(ticket.size());
  const auto draws = static_cast<double>(counted.draws);
  const int32_t most = std::min(size, lottery.numbersPerDraw);
  for (int32_t j = 0; j <= most; ++j) {
    MatchRow row{};
    row.matches = j;
    row.draws = counted.matchDraws[j];
    row.chance = matchChance(lottery, size, j);
    row.expected = draws * row.chance;
    const double variance = draws * row.chance * (1 - row.chance);
    row.hasZ = !matchIsCertain(lottery, size, j) && variance > 0;
    if (row.hasZ) row.z = (double(row.draws) - row.expected) / std::sqrt(variance);
    report.rows.push_back(row);
    if (j < kQuietBelow) report.quietChance += row.chance;
  }

  // Every draw quiet, or none, is so exactly, not as a sum that rounding leaves short.
  const MatchRange range = matchRange(lottery, size);
  if (range.most < kQuietBelow) report.quietChance = 1.0;
  if (range.fewest >= kQuietBelow) report.quietChance = 0.0;

  // The highest count met first, all of it that fits, then the next; shown
  // newest first, the order of the file.
  for (int32_t j = most; j >= 0 && report.countsListed < 2; --j) {
    if (counted.matchDraws[j] == 0) continue;
    report.listedCounts[report.countsListed++] = j;
    report.listedOf += counted.matchDraws[j];
    const int64_t room = kListedDraws - static_cast<int64_t>(report.listed.size());
    const int64_t taken = std::min({room, counted.matchDraws[j], static_cast<int64_t>(kListedDraws)});
    report.listed.insert(report.listed.end(), counted.newest[j], counted.newest[j] + taken);
  }
  std::stable_sort(report.listed.begin(), report.listed.end(),
                   [](const MatchedDraw& a, const MatchedDraw& b) { return a.draw.line < b.draw.line; });
  report.stretchChance = stretchChance(counted.draws, counted.longestQuiet.length, std::min(1.0, report.quietChance));
  return report;
}

}  // namespace draws
