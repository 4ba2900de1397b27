#include "draws/draws_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace draws {

namespace {

constexpr size_t kFlushSize = 1 << 20;
constexpr uint64_t kDrawNumberModulus = 10000;  // four columns
constexpr int kNameAttempts = 100;

// Writes value right-aligned in width columns at out; returns the end.
char* putRightAligned(char* out, uint64_t value, int width, char fill) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int pad = count; pad < width; ++pad) *out++ = fill;
  while (count > 0) *out++ = digits[--count];
  return out;
}

std::string systemWords(int error) { return std::strerror(error); }

// A new file beside the target, under a name no other file has.
std::FILE* createTemporary(const std::filesystem::path& target, std::filesystem::path& made, int& error) {
  std::random_device seed;
  std::mt19937_64 names(seed());
  const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%08llx.tmp", static_cast<unsigned long long>(names() & 0xFFFFFFFFu));
    std::string name(1, '.');
    name.append(target.filename().string()).append(suffix);
    made = directory / name;
    // "x": created here or not at all, never an existing file reused.
    std::FILE* file = std::fopen(made.c_str(), "wbx");
    if (file != nullptr) return file;
    error = errno;
    if (error != EEXIST) return nullptr;
  }
  return nullptr;
}

// Puts the finished file in place. Without replace a hard link gives the name
// only when no file has it, at the moment of linking.
WriteResult publish(const std::filesystem::path& temporary, const std::filesystem::path& target, bool replace) {
  std::error_code failed;
  if (replace) {
    std::filesystem::rename(temporary, target, failed);
    if (failed) return {WriteOutcome::failed, failed.message()};
    return {WriteOutcome::written, {}};
  }
  std::filesystem::create_hard_link(temporary, target, failed);
  if (!failed) {
    std::filesystem::remove(temporary, failed);
    return {WriteOutcome::written, {}};
  }
  if (failed == std::errc::file_exists) return {WriteOutcome::exists, {}};
  // A file system without hard links: the check and the rename are then two steps.
  std::error_code probe;
  if (std::filesystem::exists(target, probe) || probe) return {WriteOutcome::exists, {}};
  std::filesystem::rename(temporary, target, failed);
  if (failed) return {WriteOutcome::failed, failed.message()};
  return {WriteOutcome::written, {}};
}

}  // namespace

void appendHeaderLine(std::string& text, int32_t numbersPerDraw, int32_t poolSize) {
  char line[32];
  char* end = putRightAligned(line, static_cast<uint64_t>(numbersPerDraw), 2, ' ');
  end = putRightAligned(end, static_cast<uint64_t>(poolSize), 3, ' ');
  *end++ = '\r';
  *end++ = '\n';
  text.append(line, end);
}

void appendDrawLine(std::string& text, uint64_t drawNumber, const uint8_t* numbers, int32_t numbersPerDraw) {
  // Twenty numbers at most; a longer list is cut to what a draw line holds.
  constexpr int32_t kMostNumbers = 20;
  char line[8 + 2 * kMostNumbers + 2 + 24];
  char* end = drawNumber >= kDrawNumberModulus ? putRightAligned(line, drawNumber % kDrawNumberModulus, 4, '0')
                                               : putRightAligned(line, drawNumber, 4, ' ');
  *end++ = ' ';
  *end++ = ' ';
  for (int32_t k = 0; k < numbersPerDraw && k < kMostNumbers; ++k) {
    *end++ = static_cast<char>('0' + numbers[k] / 10 % 10);
    *end++ = static_cast<char>('0' + numbers[k] % 10);
  }
  *end++ = '\r';
  *end++ = '\n';
  text.append(line, end);
}

WriteResult writeDrawsFile(const std::string& path, const DrawsToWrite& draws, bool replace) {
  const std::filesystem::path target(path);
  std::filesystem::path temporary;
  int error = 0;
  std::FILE* file = createTemporary(target, temporary, error);
  if (file == nullptr) return {WriteOutcome::failed, systemWords(error)};

  std::string text;
  text.reserve(kFlushSize + 256);
  appendHeaderLine(text, draws.numbersPerDraw, draws.poolSize);
  bool wrote = true;
  const auto perDraw = static_cast<size_t>(draws.numbersPerDraw);
  for (const uint32_t draw : *draws.order) {
    appendDrawLine(text, (*draws.drawNumbers)[draw], draws.numbers->data() + draw * perDraw, draws.numbersPerDraw);
    if (text.size() >= kFlushSize) {
      wrote = wrote && std::fwrite(text.data(), 1, text.size(), file) == text.size();
      text.clear();
    }
  }
  wrote = wrote && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  wrote = std::fflush(file) == 0 && wrote;
  if (!wrote) error = errno;
  if (std::fclose(file) != 0 && wrote) {
    wrote = false;
    error = errno;
  }
  std::error_code ignored;
  if (!wrote) {
    std::filesystem::remove(temporary, ignored);
    return {WriteOutcome::failed, systemWords(error)};
  }
  const WriteResult result = publish(temporary, target, replace);
  if (result.outcome != WriteOutcome::written) std::filesystem::remove(temporary, ignored);
  return result;
}

}  // namespace draws
