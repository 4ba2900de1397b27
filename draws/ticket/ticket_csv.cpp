/*
 * Turns a ticket report's match rows into CSV text under a fixed, untranslated header.
 */
#include "draws/figures.h"
#include "draws/ticket/ticket_formats.h"

namespace draws {

std::string ticketCsv(const TicketReport& report) {
  std::string csv = "matches,draws,expected,z\n";
  for (const MatchRow& row : report.rows) {
    csv += std::to_string(row.matches) + ',' + std::to_string(row.draws) + ',' + fixedPoint(row.expected, 3) + ',';
    // Without z the row still ends in its comma, keeping four fields.
    if (row.hasZ) csv += fixedPoint(row.z, 2);
    csv += '\n';
  }
  return csv;
}

}  // namespace draws
