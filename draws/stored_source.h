// A source held as it was read, so that its columns can be judged on all of
// its rows before any is taken: every field's bytes one after the other, and
// a few bytes a field and a row to find them again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "draws/delimited_source.h"
#include "draws/import_limits.h"

namespace draws {

struct StoredRow {
  int64_t line;
  size_t byteStart;   // of its fields' bytes
  size_t firstField;  // of fieldEnds
  uint32_t fieldCount;
};

struct StoredSource {
  std::string bytes;
  // [field] the end of its bytes from the start of its row: a row is at most
  // kLongestRow bytes, separators counted, so 16 bits hold it.
  std::vector<uint16_t> fieldEnds;
  std::vector<StoredRow> rows;

  std::string_view field(size_t row, size_t column) const {
    const StoredRow& stored = rows[row];
    if (column >= stored.fieldCount) return {};
    const size_t at = stored.firstField + column;
    const size_t start = column == 0 ? 0 : fieldEnds[at - 1];
    return std::string_view(bytes).substr(stored.byteStart + start, fieldEnds[at] - start);
  }
};
static_assert(kLongestRow <= 65536, "a field's end within its row must fit 16 bits");

// A row handler for readDelimitedSource: keeps the row in the StoredSource
// that context points to.
bool storeRow(void* context, const SourceRow& row);

}  // namespace draws
