/*
 * Lays out right-aligned text tables and draws their bars, with widths measured in characters.
 * Callers get a scale from scaleFor, make each bar with it, and let Table::appendTo join rows and
 * bars.
 */
#include "draws/text_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "draws/figures.h"

namespace draws {

namespace {

constexpr int32_t kBarWidth = 40;

}  // namespace

size_t characters(const std::string& text) {
  size_t count = 0;
  // Continuation bytes of UTF-8 have the form 10xxxxxx and are skipped, so a block of three bytes
  // counts as one.
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string padded(const std::string& text, size_t width, bool right) {
  const size_t have = characters(text);
  const std::string fill(width > have ? width - have : 0, ' ');
  return right ? fill + text : text + fill;
}

// Needs a heading row, no row longer than it, and a bar, even if empty, for each later row.
void Table::appendTo(std::string& text) const {
  std::vector<size_t> widths(rows[0].size(), 0);
  for (const auto& row : rows) {
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], characters(row[c]));
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    std::string line;
    for (size_t c = 0; c < rows[r].size(); ++c) {
      if (c > 0) line += "  ";
      line += padded(rows[r][c], widths[c], true);
    }
    if (r > 0 && !bars[r - 1].empty()) line += "  " + bars[r - 1];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + '\n';
  }
}

std::string bar(double count, double expected, double scale) {
  const auto length = static_cast<int32_t>(std::lround(count * scale));
  const auto mark = static_cast<int32_t>(std::lround(expected * scale));
  std::string text;
  // The mark replaces the cell at its place, or stands after a gap: lengths 3 and 5 give three
  // blocks, two spaces and the mark.
  for (int32_t i = 0; i < std::max(length, mark + 1); ++i) {
    text += i == mark ? kChanceMark : i < length ? kBarCell : " ";
  }
  return text;
}

double scaleFor(double largest) { return largest > 0 ? kBarWidth / largest : 0.0; }

std::string zText(bool hasZ, double z) {
  if (!hasZ) return kNoValue;
  const std::string value = localFixed(z, 2);
  // The rounded text decides, so 0.001 stays "0.00" without a plus.
  return value[0] == '-' || value.find_first_of("123456789") == std::string::npos ? value : "+" + value;
}

}  // namespace draws
