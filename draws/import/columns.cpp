/*
 * Turns column choices written as text into 0-based indices, and a field's text into integers.
 * Choices take two steps: parseColumnList keeps positions as numbers and anything else as a name,
 * as it has no header to look in, and resolveColumns then finds the names in the header row. The
 * limit on columns is therefore applied in both, since a range of names shows its width only in
 * the second. Reading integers is separate work that shares only isDigit with this.
 */
#include "draws/import/columns.h"

#include <cstdint>

namespace draws {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// A position: digits alone, decimal, from 1 to the farthest column.
ColumnFault parsePosition(std::string_view text, int32_t& position) {
  // Leading zeros don't count towards the length. The last digit stays, so "000" becomes "0" and
  // is reported as zero.
  size_t at = 0;
  while (at + 1 < text.size() && text[at] == '0') ++at;
  text.remove_prefix(at);
  // At most six digits reach the loop below, so value stays under 1000000 and can't overflow.
  if (text.size() > 6) return ColumnFault::tooFar;
  int32_t value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  if (value < 1) return ColumnFault::zero;
  if (value > kFarthestColumn) return ColumnFault::tooFar;
  position = value;
  return ColumnFault::none;
}

// A plus sign parts a draw from its bonus (05 12 19 23 38 + 08).
bool isNumberSeparator(char c) {
  return isBlank(c) || c == ',' || c == ';' || c == '|' || c == '-' || c == '/' || c == '+';
}

}  // namespace

// The lower case of one ASCII letter or one two-byte Cyrillic capital (the
// Russian alphabet, and Ukrainian's Є, І, Ї and Ґ); other bytes are left as
// they are.
std::string foldCase(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 'A' && byte <= 'Z') {
      folded += static_cast<char>(byte - 'A' + 'a');
      continue;
    }
    if (byte == 0xD2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x90) {  // Ґ -> ґ
      folded += "\xD2\x91";
      ++at;
      continue;
    }
    // Both bytes are taken as a pair, because the lower case may need another lead byte: Р is D0
    // A0, р is D1 80. A lead byte that ends the text is copied as it is.
    if ((byte == 0xD0 || byte == 0xD1) && at + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[at + 1]);
      // U+0410..U+042F (А-Я) are D0 90..D0 AF; lower case: D0 B0..D0 BF, D1 80..D1 8F.
      if (byte == 0xD0 && next >= 0x90 && next <= 0x9F) {
        folded += '\xD0';
        folded += static_cast<char>(next + 0x20);
      } else if (byte == 0xD0 && next >= 0xA0 && next <= 0xAF) {
        folded += '\xD1';
        folded += static_cast<char>(next - 0x20);
      } else if (byte == 0xD0 && next >= 0x80 && next <= 0x8F) {  // Ѐ-Џ (Ё, Є, І, Ї): D1 90..D1 9F
        folded += '\xD1';
        folded += static_cast<char>(next + 0x10);
      } else {
        folded += static_cast<char>(byte);
        folded += static_cast<char>(next);
      }
      ++at;
      continue;
    }
    folded += static_cast<char>(byte);
  }
  return folded;
}


ColumnFault parseColumn(std::string_view text, ColumnRef& column) {
  text = trimBlanks(text);
  if (text.empty()) return ColumnFault::empty;
  if (allDigits(text)) {
    int32_t position = 0;
    const ColumnFault fault = parsePosition(text, position);
    if (fault != ColumnFault::none) return fault;
    column = {position, position, {}};
    return ColumnFault::none;
  }
  // A first of 0 marks a name; positions start at 1, and resolveColumns tells them apart by that.
  column = {0, 0, std::string(text)};
  return ColumnFault::none;
}

ColumnFault parseColumnList(std::string_view text, std::vector<ColumnRef>& columns, std::string& error) {
  columns.clear();
  int64_t named = 0;
  for (;;) {
    const size_t comma = text.find(',');
    const std::string_view item = trimBlanks(text.substr(0, comma));
    // Set before the checks, so each return on a fault already has its item here; only success
    // clears it.
    error = std::string(item);
    const size_t dash = item.find('-');
    const std::string_view from = trimBlanks(item.substr(0, dash));
    const std::string_view to = dash == std::string_view::npos ? std::string_view{} : trimBlanks(item.substr(dash + 1));
    // Both sides of the first dash must be digits. "1-2-3" leaves "2-3" after it, so it goes on as
    // a name.
    if (dash != std::string_view::npos && allDigits(from) && allDigits(to)) {
      int32_t first = 0;
      int32_t last = 0;
      ColumnFault fault = parsePosition(from, first);
      if (fault == ColumnFault::none) fault = parsePosition(to, last);
      if (fault != ColumnFault::none) return fault;
      if (last < first) return ColumnFault::backwards;
      named += last - first + 1;
      columns.push_back({first, last, {}});
    } else {
      ColumnRef column;
      const ColumnFault fault = parseColumn(item, column);
      if (fault != ColumnFault::none) return fault;
      // A range of names spans at most the most columns a list may name.
      named += 1;
      columns.push_back(column);
    }
    // Checked after each item, so a long text of wide ranges stops at the item that passes the
    // limit.
    if (named > static_cast<int64_t>(kMostColumnsNamed)) return ColumnFault::tooMany;
    if (comma == std::string_view::npos) {
      error.clear();
      return ColumnFault::none;
    }
    text.remove_prefix(comma + 1);
  }
}

bool sameColumnName(std::string_view header, std::string_view name) {
  return foldCase(trimBlanks(header)) == foldCase(trimBlanks(name));
}

namespace {

int32_t columnNamed(std::string_view name, const std::vector<std::string>& header) {
  for (size_t at = 0; at < header.size(); ++at) {
    if (sameColumnName(header[at], name)) return static_cast<int32_t>(at);
  }
  return -1;
}

}  // namespace

bool resolveColumns(const std::vector<ColumnRef>& columns, const std::vector<std::string>& header,
                    std::vector<int32_t>& indices, std::string& missing) {
  indices.clear();
  for (const ColumnRef& column : columns) {
    if (column.first > 0) {
      // Positions aren't held against the header: 7 gives index 6 even where the header is
      // shorter.
      for (int32_t position = column.first; position <= column.last; ++position) indices.push_back(position - 1);
      continue;
    }
    // The whole name goes first, so a header cell that itself holds a dash is found as one column.
    const int32_t whole = columnNamed(column.name, header);
    if (whole >= 0) {
      indices.push_back(whole);
      continue;
    }
    // "Ball 1-Ball 6": the two names, and every column between them.
    bool found = false;
    // Each dash is tried as the split, since the names may hold dashes too: "A-1-A-3" fails as "A"
    // and "1-A-3", then can match as "A-1" and "A-3".
    for (size_t dash = column.name.find('-'); dash != std::string::npos && !found;
         dash = column.name.find('-', dash + 1)) {
      const int32_t first = columnNamed(std::string_view(column.name).substr(0, dash), header);
      const int32_t last = columnNamed(std::string_view(column.name).substr(dash + 1), header);
      // A last name that isn't found is -1, below any first that is, so one test covers both that
      // and a reversed range.
      if (first < 0 || last < first) continue;
      for (int32_t at = first; at <= last; ++at) indices.push_back(at);
      found = true;
    }
    if (!found) {
      missing = column.name;
      return false;
    }
  }
  // A range of names counted as 1 in parseColumnList but may have spread over many columns; the
  // surplus is dropped from the end without a failure.
  if (indices.size() > kMostColumnsNamed) indices.resize(kMostColumnsNamed);
  return true;
}

bool appendIntegerList(std::string_view field, std::vector<uint64_t>& values) {
  const size_t size = field.size();
  const char* const text = field.data();
  // Kept to undo a partial read: "1 2 x" adds 1 and 2, stops at x and shrinks back to this size.
  const size_t before = values.size();
  size_t at = 0;
  bool separated = true;  // a digit run may start here
  while (at < size) {
    const char c = text[at];
    if (isDigit(c)) {
      if (!separated) break;
      uint64_t value = 0;
      for (; at < size && isDigit(text[at]); ++at) {
        const auto digit = static_cast<uint64_t>(text[at] - '0');
        // Tested before multiplying, so nothing wraps: after 1844674407370955161 a 5 still fits
        // exactly, a 6 gives UINT64_MAX. Once there, the value stays there whatever digits follow.
        value = value > (UINT64_MAX - digit) / 10 ? UINT64_MAX : value * 10 + digit;
      }
      values.push_back(value);
      separated = false;
      continue;
    }
    if (!isNumberSeparator(c)) break;
    separated = true;
    ++at;
  }
  if (at == size) return true;
  values.resize(before);
  return false;
}

bool integersOf(std::string_view field, std::vector<uint64_t>& values) {
  values.clear();
  return appendIntegersOf(field, values);
}

}  // namespace draws
