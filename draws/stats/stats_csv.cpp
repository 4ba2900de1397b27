/*
 * Builds the whole CSV as one string: the header, the ten digits, the numbers of the pool and then
 * the five shapes, in an order that does not depend on the counts. Every row goes through
 * appendRow, so all share one layout of six fields.
 */
#include <string>

#include "draws/stats/stats_formats.h"

namespace draws {

namespace {

// A missing z or a negative drawsSince leaves its field empty but keeps its comma: digit 0 counted
// 4 times where 4.000 are expected gives digit,0,4,4.000,, with both blank.
void appendRow(std::string& csv, const char* kind, const std::string& value, int64_t count, double expected,
               bool hasZ, double z, int64_t drawsSince) {
  csv += kind;
  csv += ',' + value + ',' + std::to_string(count) + ',' + fixedPoint(expected, 3) + ',';
  if (hasZ) csv += fixedPoint(z, 2);
  csv += ',';
  if (drawsSince >= 0) csv += std::to_string(drawsSince);
  csv += '\n';
}

void appendShapes(std::string& csv, const char* kind, const std::vector<ShapeRow>& rows) {
  for (const ShapeRow& row : rows) {
    appendRow(csv, kind, row.value, row.count, row.chance.expected, row.hasZ, row.z, row.drawsSince);
  }
}

}  // namespace

std::string statsCsv(const StatsReport& report) {
  std::string csv = kStatsCsvHeader;
  for (int32_t d = 0; d < kDigits; ++d) {
    const DigitRow& row = report.digits[d];
    appendRow(csv, "digit", std::to_string(d), row.count, row.chance.expected, row.hasZ, row.z, -1);
  }
  for (int32_t x = 1; x <= report.counted.lottery.poolSize; ++x) {
    const NumberRow& row = report.numbers[x];
    appendRow(csv, "number", std::to_string(x), row.count, report.numberChance.expected, row.hasZ, row.z,
              row.drawsSince);
  }
  appendShapes(csv, "pair", report.pairs);
  appendShapes(csv, "odd", report.odd);
  appendShapes(csv, "low", report.low);
  appendShapes(csv, "sum", report.sums);
  appendShapes(csv, "run", report.runs);
  return csv;
}

}  // namespace draws
