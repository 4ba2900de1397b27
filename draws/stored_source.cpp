/*
 * Copies each row's fields onto the end of shared buffers, which StoredSource::field later slices.
 */
#include "draws/stored_source.h"

namespace draws {

bool storeRow(void* context, const SourceRow& row) {
  auto& source = *static_cast<StoredSource*>(context);
  const size_t start = source.bytes.size();
  // Comes before the loop, while fieldEnds.size() is still this row's first index.
  source.rows.push_back({row.line, start, source.fieldEnds.size(), static_cast<uint32_t>(row.fields.size())});
  for (const std::string_view field : row.fields) {
    source.bytes.append(field);
    // Fields "ab" and "c" give ends 2 and 3, wherever the row starts.
    source.fieldEnds.push_back(static_cast<uint16_t>(source.bytes.size() - start));
  }
  return true;
}

}  // namespace draws
