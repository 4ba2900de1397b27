// The report of ticket in its three forms: text for a person at a terminal,
// CSV for a spreadsheet, and a page with a chart for a browser.
#pragma once

#include <string>

#include "draws/ticket/ticket.h"

namespace draws {

// The ticket's numbers as a list: "3, 7, 12".
std::string ticketNumbers(const int32_t* numbers, size_t count);

// The chance of a stretch in a player's words: a percentage, never a bare 0 or
// 100 where it is neither.
std::string stretchPercent(double chance);

// The table of the match counts beside chance, the matched draws, the longest
// stretch and its chance, in the user's language.
std::string ticketText(const TicketReport& report);

// matches,draws,expected,z: one row per match count, ascending; a point as the
// decimal sign, z empty where the row's chance is exactly 0 or 1.
std::string ticketCsv(const TicketReport& report);

// One self-contained page: the chart of the match counts beside chance, a
// <title> on every bar, and the same figures as tables.
std::string ticketHtml(const TicketReport& report);

}  // namespace draws
