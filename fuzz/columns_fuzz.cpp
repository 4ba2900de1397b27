// Fuzz target: the column lists and the integers of a field, as import takes
// them from its options and its source. An input is split at its first '|':
// the list as --number-columns gives it, then header names separated by '|'.
// The fast reading of a short field must agree with the general one, and a
// parsed list must resolve, or name what is missing, without running away.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "draws/import/columns.h"

namespace {

// The columns a list may span here; import bounds its own lists.
constexpr int64_t kMostColumnsSpanned = 4096;

std::vector<std::string> headerOf(std::string_view text) {
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    if (at == text.size() || text[at] == '|') {
      names.emplace_back(text.substr(start, at - start));
      start = at + 1;
    }
  }
  return names;
}

void checkIntegers(std::string_view field) {
  std::vector<uint64_t> general = {7};
  std::vector<uint64_t> fast = {7};
  const bool generalTaken = draws::appendIntegerList(field, general);
  const bool fastTaken = draws::appendIntegersOf(field, fast);
  if (generalTaken != fastTaken || general != fast) abort();
  // A field refused leaves the values as they were.
  if (!generalTaken && general.size() != 1) abort();
  std::vector<uint64_t> alone;
  if (draws::integersOf(field, alone) != generalTaken) abort();
  if (generalTaken && alone.size() + 1 != general.size()) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t bar = text.find('|');
  const std::string_view list = text.substr(0, bar);
  const std::vector<std::string> header = bar == std::string_view::npos ? std::vector<std::string>{}
                                                                        : headerOf(text.substr(bar + 1));
  checkIntegers(list);
  for (const std::string& name : header) {
    checkIntegers(name);
    // A name is the same name as itself, whatever its case.
    if (!draws::sameColumnName(name, name)) abort();
  }
  draws::ColumnRef column;
  if (draws::parseColumn(list, column) == draws::ColumnFault::none && column.first < 0) abort();
  std::vector<draws::ColumnRef> columns;
  std::string fault;
  if (draws::parseColumnList(list, columns, fault) != draws::ColumnFault::none) return 0;
  int64_t spanned = 0;
  for (const draws::ColumnRef& ref : columns) {
    if (ref.first < 0 || ref.last < ref.first) abort();
    spanned += ref.first == 0 ? 1 : int64_t{ref.last} - ref.first + 1;
  }
  if (spanned > kMostColumnsSpanned) return 0;
  std::vector<int32_t> indices;
  std::string missing;
  if (draws::resolveColumns(columns, header, indices, missing)) {
    for (const int32_t index : indices) {
      if (index < 0) abort();
    }
  }
  return 0;
}
