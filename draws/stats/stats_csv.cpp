#include <string>

#include "draws/stats/stats_formats.h"

namespace draws {

namespace {

void appendRow(std::string& csv, const char* kind, int32_t value, int64_t count, double expected, bool hasZ, double z,
               int64_t drawsSince) {
  csv += kind;
  csv += ',' + std::to_string(value) + ',' + std::to_string(count) + ',' + fixedPoint(expected, 3) + ',';
  if (hasZ) csv += fixedPoint(z, 2);
  csv += ',';
  if (drawsSince >= 0) csv += std::to_string(drawsSince);
  csv += '\n';
}

}  // namespace

std::string statsCsv(const StatsReport& report) {
  std::string csv = "kind,value,count,expected,z,draws_since\n";
  for (int32_t d = 0; d < kDigits; ++d) {
    const DigitRow& row = report.digits[d];
    appendRow(csv, "digit", d, row.count, row.chance.expected, row.hasZ, row.z, -1);
  }
  for (int32_t x = 1; x <= report.counted.lottery.poolSize; ++x) {
    const NumberRow& row = report.numbers[x];
    appendRow(csv, "number", x, row.count, report.numberChance.expected, row.hasZ, row.z, row.drawsSince);
  }
  return csv;
}

}  // namespace draws
