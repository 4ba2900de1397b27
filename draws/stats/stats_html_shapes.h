// The parts of the stats page about the shapes of the draws: the map of the
// pairs, a chart of each shape with chance beside the count, and their tables.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "draws/stats/stats.h"

namespace draws {

// The sections of the page, each with its heading, chart and figures.
std::string pairsSection(const StatsReport& report);
std::string shapesSections(const StatsReport& report);

// A z in a table of the page (a dash where there is none), and the draws
// since ("never" where none).
std::string zCell(bool hasZ, double z);
std::string sinceCell(int64_t since);

// A table head as the page writes every table's: repeated on each printed page.
std::string tableHead(const std::string& caption, std::initializer_list<std::string> columns);

}  // namespace draws
