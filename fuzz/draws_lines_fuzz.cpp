// Fuzz target: the draws line cutter of lottery-draws, against a plain model of
// the record reader's rules written here from scratch: a line runs up to its
// LF; its data end at the first CR; a run of NUL and Ctrl-Z bytes at the very
// end of the file is not data. The first three bytes of an input may ask for
// padding: where the low four bits of the first are all 0 (one input in 16),
// the next two give a length, and the input is that many NUL or 'x' bytes, up
// to 2 MiB, then the rest, so that a line runs over the cutter's blocks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "draws/draws_lines.h"
#include "fuzz/memory_file.h"

namespace {

constexpr size_t kMostPadding = 2u << 20;

bool isFiller(uint8_t byte) { return byte == 0 || byte == 0x1A; }
bool isBlank(uint8_t byte) { return byte == ' ' || byte == '\t'; }

struct ModelLine {
  size_t start;
  size_t length;  // the LF not counted
};

// The lines as the model cuts them.
std::vector<ModelLine> modelLines(const std::vector<uint8_t>& bytes) {
  std::vector<ModelLine> lines;
  size_t start = 0;
  for (size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\n') {
      lines.push_back({start, at - start});
      start = at + 1;
    }
  }
  size_t end = bytes.size();
  while (end > start && isFiller(bytes[end - 1])) --end;
  if (end > start) lines.push_back({start, end - start});
  return lines;
}

struct Comparing {
  const std::vector<uint8_t>* bytes;
  std::vector<ModelLine> lines;
  size_t seen;
};

bool compareLine(void* context, const draws::DrawsLine& line) {
  auto& comparing = *static_cast<Comparing*>(context);
  if (comparing.seen >= comparing.lines.size()) abort();  // a line the model has not
  const ModelLine& model = comparing.lines[comparing.seen++];
  const uint8_t* bytes = comparing.bytes->data() + model.start;
  if (line.number != static_cast<int64_t>(comparing.seen)) abort();
  size_t dataLength = 0;
  while (dataLength < model.length && bytes[dataLength] != '\r') ++dataLength;
  if (line.dataLength != static_cast<int64_t>(dataLength)) abort();
  bool blank = true;
  for (size_t at = 0; at < dataLength; ++at) blank = blank && isBlank(bytes[at]);
  if (line.blank != blank) abort();
  bool stray = false;
  for (size_t at = dataLength + 1; at < model.length; ++at) stray = stray || bytes[at] != '\r';
  if (line.strayReturn != stray) abort();
  // At least the start that any layout reads, and never more than the line.
  const size_t wanted = model.length < draws::kKeptLineStart ? model.length : draws::kKeptLineStart;
  if (line.kept < 0 || static_cast<size_t>(line.kept) < wanted || static_cast<size_t>(line.kept) > model.length) {
    abort();
  }
  if (std::memcmp(line.bytes, bytes, static_cast<size_t>(line.kept) < dataLength ? line.kept : dataLength) != 0) {
    abort();
  }
  // Field gathering stops at the data's end: a CR or an LF stands there.
  if (dataLength <= static_cast<size_t>(line.kept)) {
    const uint8_t end = line.bytes[dataLength];
    if (end != '\r' && end != '\n') abort();
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const size_t padding = (data[0] & 0x0F) == 0 ? ((data[1] | data[2] << 8) * size_t{32}) % (kMostPadding + 1) : 0;
  std::vector<uint8_t> bytes(padding, (data[0] & 0x10) != 0 ? 'x' : '\0');
  bytes.insert(bytes.end(), data + 3, data + size);
  std::FILE* file = fuzz::openBytes(bytes.data(), bytes.size());
  Comparing comparing{&bytes, modelLines(bytes), 0};
  const draws::ReadOutcome outcome = draws::readDrawsLines(file, compareLine, &comparing);
  std::fclose(file);
  if (outcome.readFailed || comparing.seen != comparing.lines.size()) abort();
  return 0;
}
