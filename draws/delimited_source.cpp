#include "draws/delimited_source.h"

#include <csv.h>

#include <cerrno>
#include <cstring>

namespace draws {

namespace {

constexpr size_t kBlockSize = 1 << 20;
// Enough lines to tell the separator; a header and a few rows.
constexpr size_t kSampleLines = 50;
constexpr char kQuote = '"';

struct RowAssembly {
  RowHandler handler;
  void* context;
  char separator;
  int64_t line;       // the line being fed
  int64_t rowStart;   // the line the row under way started on
  bool rowOpen;
  bool stopped;
  // The bytes of the row's fields, one after the other, and where each lies:
  // reused from row to row, so a row allocates nothing once they have grown.
  std::string bytes;
  std::vector<std::pair<size_t, size_t>> spans;
  SourceRow row;
};

void takeField(void* field, size_t length, void* context) {
  auto& assembly = *static_cast<RowAssembly*>(context);
  // With blanks as the separator a run of them is one separator: the empty
  // fields between them (passed as null, unlike a quoted "") are no fields.
  if (field == nullptr) {
    if (assembly.separator == ' ') return;
    length = 0;
  }
  assembly.spans.emplace_back(assembly.bytes.size(), length);
  if (length > 0) assembly.bytes.append(static_cast<const char*>(field), length);
}

void takeRowEnd(int, void* context) {
  auto& assembly = *static_cast<RowAssembly*>(context);
  bool holdsAnything = false;
  for (const auto& span : assembly.spans) holdsAnything = holdsAnything || span.second > 0;
  if (holdsAnything && !assembly.stopped) {
    assembly.row.line = assembly.rowOpen ? assembly.rowStart : assembly.line;
    assembly.row.fields.clear();
    for (const auto& span : assembly.spans) assembly.row.fields.emplace_back(assembly.bytes.data() + span.first, span.second);
    if (!assembly.handler(assembly.context, assembly.row)) assembly.stopped = true;
  }
  assembly.bytes.clear();
  assembly.spans.clear();
  assembly.rowOpen = false;
}

// Blanks and TABs around a field are no part of it (the parser's own rule,
// kept for commas and semicolons), except where blanks or TABs separate the fields.
int isSpaceForTab(unsigned char c) { return c == ' '; }
int isSpaceForBlank(unsigned char c) { return c == '\t'; }

bool holdsAnything(std::string_view line) {
  for (const char c : line) {
    if (c != '\r' && c != '\n') return true;
  }
  return false;
}

}  // namespace

char detectSeparator(std::string_view sample) {
  const char candidates[] = {'\t', ';', ','};
  bool onEveryRow[3] = {true, true, true};
  bool seen[3] = {false, false, false};
  bool quoted = false;
  bool rowHoldsAnything = false;
  size_t rows = 0;
  // A row ends at a line end outside quotes: a quoted field may hold line ends.
  const auto endRow = [&] {
    if (rowHoldsAnything) {
      ++rows;
      for (int which = 0; which < 3; ++which) onEveryRow[which] = onEveryRow[which] && seen[which];
    }
    rowHoldsAnything = false;
    for (bool& one : seen) one = false;
  };
  for (size_t at = 0; at < sample.size() && rows < kSampleLines; ++at) {
    const char c = sample[at];
    if (c == kQuote) quoted = !quoted;
    if (!quoted && c == '\n') {
      endRow();
      continue;
    }
    if (c != '\r') rowHoldsAnything = true;
    if (quoted) continue;
    for (int which = 0; which < 3; ++which) seen[which] = seen[which] || c == candidates[which];
  }
  endRow();
  if (rows > 0) {
    for (int which = 0; which < 3; ++which) {
      if (onEveryRow[which]) return candidates[which];
    }
  }
  return ' ';
}

SourceReading readDelimitedSource(std::FILE* file, RowHandler handler, void* context) {
  SourceReading reading{',', false, 0, false};
  std::vector<char> block(kBlockSize);
  size_t got = std::fread(block.data(), 1, block.size(), file);
  if (got == 0 && std::ferror(file)) return {',', true, errno, false};
  size_t start = 0;
  if (got >= 3 && std::memcmp(block.data(), "\xEF\xBB\xBF", 3) == 0) start = 3;
  reading.separator = detectSeparator(std::string_view(block.data() + start, got - start));

  csv_parser parser;
  if (csv_init(&parser, CSV_EMPTY_IS_NULL) != 0) return {reading.separator, false, 0, true};
  csv_set_delim(&parser, static_cast<unsigned char>(reading.separator));
  if (reading.separator == '\t') csv_set_space_func(&parser, isSpaceForTab);
  if (reading.separator == ' ') csv_set_space_func(&parser, isSpaceForBlank);
  RowAssembly assembly{handler, context, reading.separator, 1, 1, false, false, {}, {}, {}};
  // Fed a line at a time, so that each row knows the line it starts on.
  while (got > 0 && !assembly.stopped) {
    const char* cursor = block.data() + start;
    const char* const end = block.data() + got;
    while (cursor < end && !assembly.stopped) {
      const char* lineFeed = static_cast<const char*>(std::memchr(cursor, '\n', static_cast<size_t>(end - cursor)));
      const char* pieceEnd = lineFeed == nullptr ? end : lineFeed + 1;
      const std::string_view piece(cursor, static_cast<size_t>(pieceEnd - cursor));
      if (!assembly.rowOpen && holdsAnything(piece)) {
        assembly.rowOpen = true;
        assembly.rowStart = assembly.line;
      }
      if (csv_parse(&parser, piece.data(), piece.size(), takeField, takeRowEnd, &assembly) != piece.size()) {
        reading.outOfMemory = csv_error(&parser) == CSV_ENOMEM;
        csv_free(&parser);
        return reading;
      }
      if (lineFeed != nullptr) ++assembly.line;
      cursor = pieceEnd;
    }
    start = 0;
    got = std::fread(block.data(), 1, block.size(), file);
    if (got == 0 && std::ferror(file)) {
      csv_free(&parser);
      return {reading.separator, true, errno, false};
    }
  }
  if (!assembly.stopped) csv_fini(&parser, takeField, takeRowEnd, &assembly);
  csv_free(&parser);
  return reading;
}

}  // namespace draws
