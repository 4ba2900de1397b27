// The parts of the stats page about the shapes of the draws: the map of the
// pairs, a chart of each shape with chance beside the count, and their tables.
#pragma once

#include <string>

#include "draws/stats/stats.h"

namespace draws {

// The sections of the page, each with its heading, chart and figures.
std::string pairsSection(const StatsReport& report);
std::string shapesSections(const StatsReport& report);

// A table head as the page writes every table's: repeated on each printed page.
std::string tableHead(const std::string& caption, std::initializer_list<std::string> columns);

}  // namespace draws
