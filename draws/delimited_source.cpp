#include "draws/delimited_source.h"

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace draws {

namespace {

constexpr size_t kBlockSize = 1 << 20;
// Enough lines to tell the separator; a header and a few rows.
constexpr size_t kSampleLines = 50;
constexpr char kQuote = '"';
// Room for the bytes of a row of a few hundred fields before any growth.
constexpr size_t kFirstRowBytes = 4096;

struct RowAssembly {
  RowHandler handler;
  void* context;
  char separator;
  int64_t line;       // the line the parser is on
  int64_t rowStart;   // the line the row under way started on
  // Whether a field may hold line ends of its own: only a quoted one can, and
  // only where the text fed since the last row end held a quote.
  bool quoteInBlock;
  bool lineEndsInFields;
  bool stopped;
  // The bytes of the row's fields, one after the other, and a view of each
  // field as it comes: reused from row to row, so that a row allocates nothing
  // once they have grown, and is handed on as it stands.
  std::vector<char> bytes;
  size_t used;
  std::vector<std::string_view> views;
  size_t fields;      // of views, those of the row under way
};

// Copies a field; most are a few bytes long, and a call to copy them would
// cost more than the copy.
void copyField(char* to, const char* from, size_t length) {
  if (length < 4) {
    if (length > 0) {
      to[0] = from[0];
      to[length / 2] = from[length / 2];
      to[length - 1] = from[length - 1];
    }
  } else if (length < 8) {
    std::memcpy(to, from, 4);
    std::memcpy(to + length - 4, from + length - 4, 4);
  } else if (length <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + length - 8, from + length - 8, 8);
  } else {
    std::memcpy(to, from, length);
  }
}

// Out of the way of the common field, which needs neither.
[[gnu::noinline]] void countLineEnds(RowAssembly& assembly, const char* text, size_t length) {
  assembly.line += std::count(text, text + length, '\n');
}
// The views of the row under way follow its bytes to a larger buffer.
[[gnu::noinline]] void makeRoom(RowAssembly& assembly, size_t length) {
  if (assembly.fields == assembly.views.size()) assembly.views.resize(2 * assembly.fields + 16);
  if (assembly.bytes.size() - assembly.used >= length) return;
  const char* const before = assembly.bytes.data();
  assembly.bytes.resize(2 * (assembly.used + length));
  char* const after = assembly.bytes.data();
  for (size_t at = 0; at < assembly.fields; ++at) {
    const std::string_view field = assembly.views[at];
    assembly.views[at] = {after + (field.data() - before), field.size()};
  }
}

void takeField(void* field, size_t length, void* context) {
  auto& assembly = *static_cast<RowAssembly*>(context);
  // With blanks as the separator a run of them is one separator: the empty
  // fields between them (passed as null, unlike a quoted "") are no fields.
  if (field == nullptr) {
    if (assembly.separator == ' ') return;
    length = 0;
  }
  const auto* text = static_cast<const char*>(field);
  if (assembly.lineEndsInFields) countLineEnds(assembly, text, length);
  if (assembly.bytes.size() - assembly.used < length || assembly.fields == assembly.views.size()) {
    makeRoom(assembly, length);
  }
  char* const to = assembly.bytes.data() + assembly.used;
  copyField(to, text, length);
  assembly.views[assembly.fields++] = {to, length};
  assembly.used += length;
}

// Called at every line end outside quotes (the parser reports them all), and
// once at the end of the text.
void takeRowEnd(int end, void* context) {
  auto& assembly = *static_cast<RowAssembly*>(context);
  // A row holds anything when one of its fields holds a byte.
  if (assembly.used > 0 && !assembly.stopped) {
    const SourceRow row{assembly.rowStart, {assembly.views.data(), assembly.fields}};
    if (!assembly.handler(assembly.context, row)) assembly.stopped = true;
  }
  assembly.used = 0;
  assembly.fields = 0;
  assembly.lineEndsInFields = assembly.quoteInBlock;
  if (end == '\n') ++assembly.line;
  // The next row starts where this one ended: a row end is reported at every
  // line end, blank lines too, and only a quoted field of the row can hold one.
  assembly.rowStart = assembly.line;
}

// Blanks and TABs around a field are no part of it (the parser's own rule,
// kept for commas and semicolons), except where blanks or TABs separate the fields.
int isSpaceForTab(unsigned char c) { return c == ' '; }
int isSpaceForBlank(unsigned char c) { return c == '\t'; }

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
  // Every line end outside quotes reported, so that the rows know their lines.
  if (csv_init(&parser, CSV_EMPTY_IS_NULL | CSV_REPALL_NL) != 0) return {reading.separator, false, 0, true};
  csv_set_delim(&parser, static_cast<unsigned char>(reading.separator));
  if (reading.separator == '\t') csv_set_space_func(&parser, isSpaceForTab);
  if (reading.separator == ' ') csv_set_space_func(&parser, isSpaceForBlank);
  RowAssembly assembly{handler, context, reading.separator, 1, 1, false, false, false, {}, 0, {}, 0};
  assembly.bytes.resize(kFirstRowBytes);
  // Fed a whole block at a time.
  while (got > 0 && !assembly.stopped) {
    const char* const text = block.data() + start;
    const size_t size = got - start;
    assembly.quoteInBlock = std::memchr(text, kQuote, size) != nullptr;
    assembly.lineEndsInFields = assembly.lineEndsInFields || assembly.quoteInBlock;
    if (csv_parse(&parser, text, size, takeField, takeRowEnd, &assembly) != size) {
      reading.outOfMemory = csv_error(&parser) == CSV_ENOMEM;
      csv_free(&parser);
      return reading;
    }
    start = 0;
    if (assembly.stopped) break;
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
