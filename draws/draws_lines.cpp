#include "draws/draws_lines.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "recio/record_layout.h"

namespace draws {

namespace {

constexpr size_t kBlockSize = 1 << 20;
using recio::kCarriageReturn;
using recio::kLineFeed;

// What is known of a line that runs over a block's end, gathered piece by
// piece: a line may run over several blocks.
struct LineUnderWay {
  DrawsLine line;
  uint8_t start[kKeptLineStart + 1];  // the line's first bytes, and room for an LF after them
  int64_t length;            // bytes so far, the LF not counted
  int64_t firstNonBlank;     // -1: none yet
  int64_t firstAfterReturn;  // a byte other than CR after the data's end; -1: none
  int64_t fillerRunStart;    // where the run of Ctrl-Z / NUL that ends the bytes so far starts
};

void startLine(LineUnderWay& state, int64_t number) {
  state.line.number = number;
  state.line.bytes = state.start;
  state.line.kept = 0;
  state.line.dataLength = -1;
  state.length = 0;
  state.firstNonBlank = -1;
  state.firstAfterReturn = -1;
  state.fillerRunStart = 0;
}

void addPiece(LineUnderWay& state, const uint8_t* piece, size_t size) {
  DrawsLine& line = state.line;
  if (line.kept < kKeptLineStart) {
    const size_t room = static_cast<size_t>(kKeptLineStart - line.kept);
    const size_t copied = size < room ? size : room;
    std::memcpy(state.start + line.kept, piece, copied);
    line.kept += static_cast<int32_t>(copied);
  }
  size_t at = 0;
  if (line.dataLength < 0) {
    const auto* found = static_cast<const uint8_t*>(std::memchr(piece, kCarriageReturn, size));
    const size_t dataEnd = found == nullptr ? size : static_cast<size_t>(found - piece);
    if (state.firstNonBlank < 0) {
      size_t blanks = 0;
      while (blanks < dataEnd && recio::isBlank(piece[blanks])) ++blanks;
      if (blanks < dataEnd) state.firstNonBlank = state.length + static_cast<int64_t>(blanks);
    }
    at = size;
    if (found != nullptr) {
      line.dataLength = state.length + static_cast<int64_t>(dataEnd);
      at = dataEnd + 1;
    }
  }
  if (line.dataLength >= 0 && state.firstAfterReturn < 0) {
    for (; at < size; ++at) {
      if (piece[at] != kCarriageReturn) {
        state.firstAfterReturn = state.length + static_cast<int64_t>(at);
        break;
      }
    }
  }
  // Only the run at the very end of the file is dropped (the record reader's
  // filler rule), so only the run that ends the bytes so far matters. A piece
  // is at most a block.
  const int32_t run = recio::lengthBeforeFiller(piece, static_cast<int32_t>(size));
  if (run > 0) state.fillerRunStart = state.length + run;
  state.length += static_cast<int64_t>(size);
}

// The line is complete with its first length bytes.
DrawsLine& finishLine(LineUnderWay& state, int64_t length) {
  DrawsLine& line = state.line;
  if (line.dataLength < 0 || line.dataLength > length) line.dataLength = length;
  if (line.kept > length) line.kept = static_cast<int32_t>(length);
  line.blank = state.firstNonBlank < 0 || state.firstNonBlank >= line.dataLength;
  line.strayReturn = state.firstAfterReturn >= 0 && state.firstAfterReturn < length;
  // Field gathering stops at the end of the data as it does at a line end.
  if (line.dataLength < line.kept) state.start[line.dataLength] = kLineFeed;
  if (line.dataLength == line.kept) state.start[line.kept] = kLineFeed;
  return line;
}

// A line that lies whole in its block, LF and all: read where it lies. The
// first CR, or else the LF, stands right after its data.
DrawsLine lineInBlock(const uint8_t* start, size_t length, int64_t number) {
  DrawsLine line;
  line.number = number;
  line.bytes = start;
  line.kept = static_cast<int32_t>(length);
  const auto* found = static_cast<const uint8_t*>(std::memchr(start, kCarriageReturn, length));
  const size_t dataEnd = found == nullptr ? length : static_cast<size_t>(found - start);
  line.dataLength = static_cast<int64_t>(dataEnd);
  size_t blanks = 0;
  while (blanks < dataEnd && recio::isBlank(start[blanks])) ++blanks;
  line.blank = blanks == dataEnd;
  line.strayReturn = false;
  for (size_t at = dataEnd + 1; at < length && !line.strayReturn; ++at) line.strayReturn = start[at] != kCarriageReturn;
  return line;
}

}  // namespace

ReadOutcome readDrawsLines(std::FILE* file, LineHandler handler, void* context) {
  std::vector<uint8_t> block(kBlockSize);
  LineUnderWay state;
  state.length = 0;  // no line under way
  int64_t lineNumber = 1;
  for (;;) {
    const size_t got = std::fread(block.data(), 1, block.size(), file);
    if (got == 0) {
      if (std::ferror(file)) return {true, errno};
      break;
    }
    const uint8_t* cursor = block.data();
    const uint8_t* const end = cursor + got;
    while (cursor < end) {
      const uint8_t* lineFeed =
          static_cast<const uint8_t*>(std::memchr(cursor, kLineFeed, static_cast<size_t>(end - cursor)));
      if (lineFeed == nullptr) {
        if (state.length == 0) startLine(state, lineNumber);
        addPiece(state, cursor, static_cast<size_t>(end - cursor));
        break;
      }
      const auto length = static_cast<size_t>(lineFeed - cursor);
      if (state.length == 0) {
        const DrawsLine line = lineInBlock(cursor, length, lineNumber);
        if (!handler(context, line)) return {false, 0};
      } else {
        addPiece(state, cursor, length);
        if (!handler(context, finishLine(state, state.length))) return {false, 0};
        state.length = 0;
      }
      ++lineNumber;
      cursor = lineFeed + 1;
    }
  }
  // What follows the last LF is a line when data remain once the closing run
  // of Ctrl-Z and NUL bytes is left out.
  if (state.length > 0 && state.fillerRunStart > 0) handler(context, finishLine(state, state.fillerRunStart));
  return {false, 0};
}

}  // namespace draws
