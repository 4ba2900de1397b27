// The report of stats in its three forms: text for a person at a terminal,
// CSV for a spreadsheet, and a page of charts for a browser.
#pragma once

#include <string>
#include <string_view>

#include "draws/figures.h"
#include "draws/stats/stats.h"

namespace draws {

// Tables of the digits and the numbers with a bar per row, in the user's
// language, UTF-8, the columns aligned by characters.
std::string statsText(const StatsReport& report);

// kind,value,count,expected,z,draws_since: ten digit rows, one number row per
// number, then the rows of the shapes: every pair, the odd, the low, every
// sum, the runs; a point as the decimal sign, an empty field where there is
// no value.
std::string statsCsv(const StatsReport& report);

// One self-contained HTML page with SVG bar charts and the same figures as
// tables: no script, nothing fetched, readable in print and by a screen reader.
std::string statsHtml(const StatsReport& report);

// The first line of the CSV, and the line of the page's head that names its
// maker: how stats knows a report of its own, which it replaces unasked.
constexpr char kStatsCsvHeader[] = "kind,value,count,expected,z,draws_since\n";
constexpr char kStatsPageMaker[] = "<meta name=\"generator\" content=\"lottery-draws stats\">\n";

// Whether a file that begins so is a report of stats: a text, a CSV or a page
// that stats wrote, in whatever language.
bool isStatsReport(std::string_view beginning);

}  // namespace draws
