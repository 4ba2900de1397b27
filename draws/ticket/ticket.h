// ticket: how a player's numbers would have done in every draw of a history.
// The draws are read in one pass by the check itself, as stats reads them, and
// only what the report shows is kept: the draws of each match count, the
// newest draws of each count, and the longest stretch of quiet draws; so a
// million draws take the memory of ten.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "draws/draws_check.h"
#include "draws/lottery.h"
#include "draws/period.h"

namespace draws {

constexpr int32_t kMostMatches = 20;  // a draw holds at most 20 numbers
constexpr int32_t kListedDraws = 20;  // the matched draws shown, at most
// A draw with fewer matches than this is quiet: the most a stretch of them
// tells is how long a ticket can go without a second number.
constexpr int32_t kQuietBelow = 2;

constexpr uint32_t kNumbersEnd = 100;  // no pool holds a number of three digits

// The numbers of the ticket as the pool's members: [x], x from 1.
struct Ticket {
  std::vector<int32_t> numbers;  // ascending
  bool holds[kNumbersEnd];
};
Ticket makeTicket(std::vector<int32_t> numbers);

struct DrawSeen {
  int64_t line;
  int32_t drawNumber;
  int32_t date;  // YYYYMMDD, 0 where the line has none
};

struct MatchedDraw {
  DrawSeen draw;
  int32_t matches;
  int32_t numbers[kMostMatches];  // the ticket's numbers it holds, ascending
};

// Draws in a row, from the newest of them to the oldest.
struct Stretch {
  int64_t length;
  DrawSeen newest;
  DrawSeen oldest;
};

// What one pass gathers of the draws of the period.
struct TicketCounted {
  CheckSummary check;  // of the whole file
  Lottery lottery;
  PeriodSpan span;     // what the period took
  int64_t draws;       // counted
  int64_t matchDraws[kMostMatches + 1];  // [j]: the draws with exactly j matches
  // [j]: the newest kListedDraws draws with j matches, newest first.
  MatchedDraw newest[kMostMatches + 1][kListedDraws];
  Stretch longestQuiet;
  Stretch quietNow;  // the stretch under way; its oldest draw kept once it is the longest
};

// Reads the whole file through the check, reporting each problem to the
// handler, and counts the ticket in the draws of the period. The ticket's
// numbers above the file's pool simply match nothing: the caller refuses them.
void countTicket(std::FILE* file, const Ticket& ticket, const Period& period, ProblemHandler handler, void* context,
                 TicketCounted& counted);

struct MatchRow {
  int32_t matches;
  int64_t draws;
  double chance;    // of one draw
  double expected;  // over the counted draws
  bool hasZ;        // no z where the chance is exactly 0 or 1
  double z;
};

struct TicketReport {
  std::string path;
  std::string title;
  const TicketCounted* counted;
  std::vector<int32_t> ticket;
  std::vector<MatchRow> rows;  // j from 0 to min(T, K)
  // The draws of the two highest match counts met (only one where only one is
  // met), newest first, at most kListedDraws of them, and how many there are.
  int32_t listedCounts[2];
  int32_t countsListed;  // 0, 1 or 2
  int64_t listedOf;
  std::vector<MatchedDraw> listed;
  double quietChance;    // of one draw
  double stretchChance;  // that the counted draws hold the longest quiet stretch or longer
};

TicketReport makeTicketReport(const std::string& path, const std::string& title, const TicketCounted& counted,
                              const std::vector<int32_t>& ticket);

}  // namespace draws
