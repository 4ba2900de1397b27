// The ticket command: how a player's numbers would have done in every draw of
// a draws file, read as check reads it and refused where check finds a
// problem, beside what chance gives; as text, CSV or a page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draws/period.h"

namespace draws {

struct TicketOptions {
  std::vector<std::string> numbers;  // as typed: each is read and refused here, by its own words
  PeriodOptions period;
  std::string format = "text";
  std::string output;                // empty: the standard output
  std::string path = "Tyraji.txt";
  std::string title;                 // empty: the page is named after the ticket
};

// Runs the command; returns the exit code.
int runTicket(const TicketOptions& options);

}  // namespace draws
