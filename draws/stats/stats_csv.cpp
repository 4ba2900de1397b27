#include <cinttypes>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "draws/stats/stats_formats.h"

namespace draws {

std::string localFixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string fixed(text);
  // -0.00 says nothing that 0.00 does not.
  if (fixed[0] == '-' && fixed.find_first_of("123456789") == std::string::npos) fixed.erase(0, 1);
  return fixed;
}

std::string fixedPoint(double value, int decimals) {
  std::string fixed = localFixed(value, decimals);
  // The locale's decimal sign, whatever it is, becomes a point.
  const char* sign = std::localeconv()->decimal_point;
  const size_t signLength = std::strlen(sign);
  if (signLength > 0 && std::strcmp(sign, ".") != 0) {
    const size_t at = fixed.find(sign);
    if (at != std::string::npos) fixed.replace(at, signLength, ".");
  }
  return fixed;
}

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
