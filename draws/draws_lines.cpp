#include "draws/draws_lines.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace draws {

namespace {

constexpr size_t kBlockSize = 1 << 20;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kReturn = 0x0D;
constexpr uint8_t kCtrlZ = 0x1A;
constexpr uint8_t kNul = 0x00;

bool isFiller(uint8_t byte) { return byte == kCtrlZ || byte == kNul; }
bool isBlank(uint8_t byte) { return byte == ' ' || byte == '\t'; }

// What is known of the line under way, gathered piece by piece: a line may run
// over several blocks.
struct LineUnderWay {
  DrawsLine line;
  int64_t length;            // bytes so far, the LF not counted
  int64_t firstNonBlank;     // -1: none yet
  int64_t firstAfterReturn;  // a byte other than CR after the data's end; -1: none
  int64_t fillerRunStart;    // where the run of Ctrl-Z / NUL that ends the bytes so far starts
};

void startLine(LineUnderWay& state, int64_t number) {
  state.line.number = number;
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
    std::memcpy(line.bytes + line.kept, piece, copied);
    line.kept += static_cast<int32_t>(copied);
  }
  size_t at = 0;
  if (line.dataLength < 0) {
    const auto* found = static_cast<const uint8_t*>(std::memchr(piece, kReturn, size));
    const size_t dataEnd = found == nullptr ? size : static_cast<size_t>(found - piece);
    if (state.firstNonBlank < 0) {
      size_t blanks = 0;
      while (blanks < dataEnd && isBlank(piece[blanks])) ++blanks;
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
      if (piece[at] != kReturn) {
        state.firstAfterReturn = state.length + static_cast<int64_t>(at);
        break;
      }
    }
  }
  // Only the run at the very end of the file is dropped, so only the run that
  // ends the bytes so far matters.
  size_t run = size;
  while (run > 0 && isFiller(piece[run - 1])) --run;
  if (run > 0) state.fillerRunStart = state.length + static_cast<int64_t>(run);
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
  if (line.dataLength < line.kept) line.bytes[line.dataLength] = kLineFeed;
  if (line.dataLength == line.kept) line.bytes[line.kept] = kLineFeed;
  return line;
}

}  // namespace

ReadOutcome readDrawsLines(std::FILE* file, LineHandler handler, void* context) {
  std::vector<uint8_t> block(kBlockSize);
  LineUnderWay state;
  int64_t lineNumber = 1;
  startLine(state, lineNumber);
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
        addPiece(state, cursor, static_cast<size_t>(end - cursor));
        break;
      }
      addPiece(state, cursor, static_cast<size_t>(lineFeed - cursor));
      if (!handler(context, finishLine(state, state.length))) return {false, 0};
      startLine(state, ++lineNumber);
      cursor = lineFeed + 1;
    }
  }
  // What follows the last LF is a line when data remain once the closing run
  // of Ctrl-Z and NUL bytes is left out.
  if (state.length > 0 && state.fillerRunStart > 0) handler(context, finishLine(state, state.fillerRunStart));
  return {false, 0};
}

}  // namespace draws
