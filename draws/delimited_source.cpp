#include "draws/delimited_source.h"

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/tool_files.h"

namespace draws {

namespace {

constexpr size_t kBlockSize = 1 << 20;
// Enough lines to tell the separator; a header and a few rows.
constexpr size_t kSampleLines = 50;
constexpr char kQuote = '"';
// Room for the bytes of a row of a few hundred fields before any growth.
constexpr size_t kFirstRowBytes = 4096;
// The parser is fed this much at a time, so that a field past the longest row
// is seen before the parser has gathered much more of it.
constexpr size_t kPieceSize = 16 * 1024;
// How the parser's own buffer for a field grows (its default is 128 bytes at a
// time, which makes a long field slow to gather).
constexpr size_t kParserGrowth = 16 * 1024;
const char kCandidates[] = {'\t', ';', ',', '|'};
constexpr int kCandidateCount = 4;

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
  bool outOfMemory;
  int64_t longRowLine;  // the line of a row past the longest; 0: none
  int lastEnd;        // the line end that ended the last row, where nothing came after it yet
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

// Out of the way of the common field, which needs neither. CR LF, LF and CR
// alone are one line end each.
[[gnu::noinline]] void countLineEnds(RowAssembly& assembly, const char* text, size_t length) {
  for (size_t at = 0; at < length; ++at) {
    if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == length || text[at + 1] != '\n'))) ++assembly.line;
  }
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
  assembly.lastEnd = 0;
  if (assembly.stopped) return;
  if (assembly.lineEndsInFields) countLineEnds(assembly, text, length);
  // The fields and a separator after each: a row of a million empty fields is long too.
  if (assembly.used + assembly.fields + length > kLongestRow) {
    assembly.longRowLine = assembly.rowStart;
    assembly.stopped = true;
    return;
  }
  if (assembly.bytes.size() - assembly.used < length || assembly.fields == assembly.views.size()) {
    try {
      makeRoom(assembly, length);
    } catch (const std::bad_alloc&) {
      assembly.outOfMemory = true;
      assembly.stopped = true;
      return;
    }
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
  if (assembly.stopped) return;
  // A row holds anything when one of its fields holds a byte.
  if (assembly.used > 0 && !assembly.stopped) {
    const SourceRow row{assembly.rowStart, {assembly.views.data(), assembly.fields}, assembly.separator};
    // The handler keeps what it takes: its allocations cannot throw through
    // the parser, which is C.
    try {
      if (!assembly.handler(assembly.context, row)) assembly.stopped = true;
    } catch (const std::bad_alloc&) {
      assembly.outOfMemory = true;
      assembly.stopped = true;
    }
  }
  const bool holdsAnything = assembly.used > 0 || assembly.fields > 0;
  assembly.used = 0;
  assembly.fields = 0;
  assembly.lineEndsInFields = assembly.quoteInBlock;
  // The LF of a CR LF is reported as a line end of its own: one line, not two.
  if (end == '\r' || (end == '\n' && (assembly.lastEnd != '\r' || holdsAnything))) ++assembly.line;
  assembly.lastEnd = end;
  // The next row starts where this one ended: a row end is reported at every
  // line end, blank lines too, and only a quoted field of the row can hold one.
  assembly.rowStart = assembly.line;
}

// Blanks and TABs around a field are no part of it (the parser's own rule,
// kept for commas and semicolons), except where blanks or TABs separate the fields.
int isSpaceForTab(unsigned char c) { return c == ' '; }
int isSpaceForBlank(unsigned char c) { return c == '\t'; }

}  // namespace

SeparatorGuess detectSeparator(std::string_view sample) {
  // For each candidate: the lines it stands on, and on how many of those it
  // stands as often as on the first of them.
  size_t linesWith[kCandidateCount] = {};
  size_t steadyLines[kCandidateCount] = {};
  size_t firstCount[kCandidateCount] = {};
  size_t counts[kCandidateCount] = {};
  bool quoted = false;
  bool rowHoldsAnything = false;
  size_t rows = 0;
  // A row ends at a line end outside quotes: a quoted field may hold line ends.
  const auto endRow = [&] {
    if (rowHoldsAnything) {
      ++rows;
      for (int which = 0; which < kCandidateCount; ++which) {
        if (counts[which] == 0) continue;
        if (linesWith[which]++ == 0) firstCount[which] = counts[which];
        if (counts[which] == firstCount[which]) ++steadyLines[which];
      }
    }
    rowHoldsAnything = false;
    for (size_t& one : counts) one = 0;
  };
  for (size_t at = 0; at < sample.size() && rows < kSampleLines; ++at) {
    const char c = sample[at];
    if (c == kQuote) quoted = !quoted;
    if (!quoted && (c == '\n' || c == '\r')) {
      endRow();
      continue;
    }
    if (c != ' ' && c != '\t') rowHoldsAnything = true;
    if (quoted) continue;
    for (int which = 0; which < kCandidateCount; ++which) counts[which] += c == kCandidates[which] ? 1 : 0;
  }
  endRow();
  int best = -1;
  int rival = -1;
  for (int which = 0; which < kCandidateCount; ++which) {
    if (2 * linesWith[which] <= rows) continue;
    if (best < 0 || linesWith[which] > linesWith[best] ||
        (linesWith[which] == linesWith[best] && steadyLines[which] > steadyLines[best])) {
      best = which;
      rival = -1;
    } else if (linesWith[which] == linesWith[best] && steadyLines[which] == steadyLines[best]) {
      rival = which;
    }
  }
  if (best < 0) return {' ', 0};
  return {kCandidates[best], rival < 0 ? '\0' : kCandidates[rival]};
}

namespace {

// The source's bytes, made UTF-8 where they are in another encoding.
struct Decoder {
  // One conversion from the first block to the last: a fresh one for a later
  // block would forget the byte order UTF-16's mark set at the start.
  platform::Utf8Conversion conversion;
  std::string carried;  // the start of a sequence cut by the end of a block
  std::string text;
  int64_t line;         // lines of the text converted so far, for a bad byte's line
  bool failed;
  uint8_t badByte;
};

// Counts the line ends of converted text, CR LF as one.
int64_t lineEndsIn(const std::string& text, size_t from, bool& lastWasReturn) {
  int64_t ends = 0;
  for (size_t at = from; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\n' && lastWasReturn) {
      lastWasReturn = false;
      continue;
    }
    if (c == '\n' || c == '\r') ++ends;
    lastWasReturn = c == '\r';
  }
  return ends;
}

// Converts a block (the cut sequence before it first); false at a byte that is
// not text in the encoding, or a cut sequence at the very end.
bool decode(Decoder& decoder, const char* bytes, size_t size, bool last, bool& lastWasReturn) {
  decoder.carried.append(bytes, size);
  decoder.text.clear();
  const size_t taken = decoder.conversion.convert(decoder.carried.data(), decoder.carried.size(), decoder.text);
  decoder.line += lineEndsIn(decoder.text, 0, lastWasReturn);
  // Short of the end only by a sequence the next block may complete.
  constexpr size_t kLongestSequence = 4;
  const size_t left = decoder.carried.size() - taken;
  if (left > 0 && (last || left >= kLongestSequence)) {
    decoder.failed = true;
    decoder.badByte = static_cast<uint8_t>(decoder.carried[taken]);
    return false;
  }
  decoder.carried.erase(0, taken);
  return true;
}

// Whether the bytes start with the byte order mark of UTF-16, either way.
bool startsAsUtf16(const char* bytes, size_t size) {
  return size >= 2 && (std::memcmp(bytes, "\xFF\xFE", 2) == 0 || std::memcmp(bytes, "\xFE\xFF", 2) == 0);
}

// Whether the encoding named reads those two bytes as the mark they are (left
// out, or the mark itself): one that reads them as letters or refuses them is
// not the source's, which is UTF-16.
bool readsMarkAsOne(const char* encoding, const char* mark) {
  std::string read;
  return platform::convertToUtf8(encoding, mark, 2, read) == 2 && (read.empty() || read == "\xEF\xBB\xBF");
}

}  // namespace

SourceReading readDelimitedSource(std::FILE* file, RowHandler handler, void* context,
                                  const SourceOptions& options) {
  SourceReading reading{',', 0, false, 0, false, 0, 0, 0, false, false};
  try {
    std::vector<char> block(kBlockSize);
    Decoder decoder{platform::Utf8Conversion(options.encoding != nullptr ? options.encoding : "UTF-8"), {}, {}, 1,
                    false, 0};
    bool lastWasReturn = false;
    bool firstBlock = true;
    // The next block of text, converted where an encoding is named.
    const auto nextText = [&](std::string_view& text) -> bool {
      const platform::StreamRead read = platform::readStream(file, block.data(), block.size());
      if (read.error != 0) {
        reading.readFailed = true;
        reading.error = read.error;
        return false;
      }
      const size_t got = read.count;
      if (options.copy != nullptr && got > 0 && !options.copy(options.copyContext, block.data(), got)) {
        reading.copyFailed = true;
        reading.error = errno;
        return false;
      }
      if (options.encoding == nullptr) {
        text = {block.data(), got};
        return true;
      }
      const bool first = firstBlock;
      firstBlock = false;
      if (first && startsAsUtf16(block.data(), got) && !readsMarkAsOne(options.encoding, block.data())) {
        reading.utf16Mark = true;
        return false;
      }
      if (!decode(decoder, block.data(), got, got == 0, lastWasReturn)) {
        reading.badByteLine = decoder.line;
        reading.badByte = decoder.badByte;
        return false;
      }
      text = decoder.text;
      return true;
    };
    std::string_view text;
    if (!nextText(text)) return reading;
    // UTF-16 read as bytes would be text with a NUL after every letter: it
    // needs its encoding named.
    if (options.encoding == nullptr && startsAsUtf16(text.data(), text.size())) {
      reading.utf16Mark = true;
      return reading;
    }
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
    if (options.separator != 0) {
      reading.separator = options.separator;
    } else {
      const SeparatorGuess guess = detectSeparator(text);
      reading.separator = guess.separator;
      reading.rival = guess.rival;
      if (guess.rival != 0) return reading;
    }

    csv_parser parser;
    // Every line end outside quotes reported, so that the rows know their lines.
    if (csv_init(&parser, CSV_EMPTY_IS_NULL | CSV_REPALL_NL) != 0) {
      reading.outOfMemory = true;
      return reading;
    }
    csv_set_blk_size(&parser, kParserGrowth);
    csv_set_delim(&parser, static_cast<unsigned char>(reading.separator));
    if (reading.separator == '\t') csv_set_space_func(&parser, isSpaceForTab);
    if (reading.separator == ' ') csv_set_space_func(&parser, isSpaceForBlank);
    RowAssembly assembly{handler, context, reading.separator, 1, 1, false, false, false, false, 0, 0, {}, 0, {}, 0};
    assembly.bytes.resize(kFirstRowBytes);
    bool parsed = true;
    // Fed a piece at a time, a block read at a time.
    while (!text.empty() && !assembly.stopped && parsed) {
      assembly.quoteInBlock = std::memchr(text.data(), kQuote, text.size()) != nullptr;
      assembly.lineEndsInFields = assembly.lineEndsInFields || assembly.quoteInBlock;
      for (size_t at = 0; at < text.size() && !assembly.stopped; at += kPieceSize) {
        const size_t piece = std::min(kPieceSize, text.size() - at);
        if (csv_parse(&parser, text.data() + at, piece, takeField, takeRowEnd, &assembly) != piece) {
          reading.outOfMemory = csv_error(&parser) == CSV_ENOMEM;
          parsed = false;
          break;
        }
        // The field under way, gathered by the parser: past the longest row
        // it is refused before it grows further.
        if (!assembly.stopped && parser.entry_pos + assembly.used > kLongestRow) {
          assembly.longRowLine = assembly.rowStart;
          assembly.stopped = true;
        }
      }
      if (assembly.stopped || !parsed) break;
      if (!nextText(text)) break;
    }
    if (parsed && !assembly.stopped && !reading.readFailed && !reading.copyFailed && reading.badByteLine == 0) {
      csv_fini(&parser, takeField, takeRowEnd, &assembly);
    }
    csv_free(&parser);
    reading.longRowLine = assembly.longRowLine;
    reading.outOfMemory = reading.outOfMemory || assembly.outOfMemory;
  } catch (const std::bad_alloc&) {
    reading.outOfMemory = true;
  }
  return reading;
}

}  // namespace draws
