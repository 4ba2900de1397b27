// Fuzz target: the delimited source of lottery-draws, the published history
// as import reads it. Each input is a source; every row must come with a line
// at or after the last one and within the source, its fields within the
// input's size, and the separator must be one the reading knows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "draws/delimited_source.h"
#include "fuzz/memory_file.h"

namespace {

struct Watching {
  size_t size;
  int64_t lines;  // at most, one per byte and one more
  int64_t lastLine;
};

bool isSeparator(char separator) {
  return separator == ',' || separator == ';' || separator == '\t' || separator == '|' || separator == ' ';
}

bool watchRow(void* context, const draws::SourceRow& row) {
  auto& watching = *static_cast<Watching*>(context);
  if (row.line < watching.lastLine || row.line < 1 || row.line > watching.lines) abort();
  watching.lastLine = row.line;
  if (row.fields.empty()) abort();  // a row that holds nothing is not handed on
  size_t total = 0;
  for (const std::string_view field : row.fields) total += field.size();
  if (total > watching.size) abort();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const draws::SeparatorGuess guess = draws::detectSeparator(text);
  if (!isSeparator(guess.separator) || (guess.rival != 0 && !isSeparator(guess.rival))) abort();
  std::FILE* file = fuzz::openBytes(data, size);
  Watching watching{size, static_cast<int64_t>(size) + 1, 1};
  const draws::SourceReading reading = draws::readDelimitedSource(file, watchRow, &watching);
  std::fclose(file);
  if (reading.readFailed) abort();
  if (!reading.outOfMemory && !isSeparator(reading.separator)) abort();
  return 0;
}
