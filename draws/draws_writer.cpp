#include "draws/draws_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "platform/platform.h"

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

// The system's words for a class of failure.
std::string failureWords(platform::Failure failure) {
  switch (failure) {
    case platform::Failure::diskFull:
      return systemWords(ENOSPC);
    case platform::Failure::accessDenied:
      return systemWords(EACCES);
    default:
      return systemWords(EIO);
  }
}

std::filesystem::path directoryOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// A new file beside the target, under a name no other file has.
std::FILE* createTemporary(const std::filesystem::path& target, std::filesystem::path& made, int& error) {
  std::random_device seed;
  std::mt19937_64 names(seed());
  const std::filesystem::path directory = directoryOf(target);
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

namespace {

// Twenty numbers at most; a longer list is cut to what a draw line holds.
constexpr int32_t kMostNumbers = 20;
constexpr size_t kLongestDrawLine = 4 + 2 + 2 * kMostNumbers + 2;

// "00" to "99", one after the other.
constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes a draw line at out; returns its end.
char* putDrawLine(char* out, uint64_t drawNumber, const uint8_t* numbers, int32_t numbersPerDraw) {
  // Four columns: the last four digits of a longer number, zeros kept.
  const bool cut = drawNumber >= kDrawNumberModulus;
  const auto shown = static_cast<uint32_t>(drawNumber % kDrawNumberModulus);
  const uint32_t digits[4] = {shown / 1000, shown / 100 % 10, shown / 10 % 10, shown % 10};
  bool leading = !cut;
  for (int at = 0; at < 3; ++at) {
    leading = leading && digits[at] == 0;
    out[at] = leading ? ' ' : static_cast<char>('0' + digits[at]);
  }
  out[3] = static_cast<char>('0' + digits[3]);
  out[4] = ' ';
  out[5] = ' ';
  char* end = out + 6;
  for (int32_t k = 0; k < numbersPerDraw && k < kMostNumbers; ++k) {
    std::memcpy(end, kTwoDigits + 2 * (numbers[k] % 100), 2);
    end += 2;
  }
  *end++ = '\r';
  *end++ = '\n';
  return end;
}

// Two blanks and YYYY-MM-DD, then the line end: a date after the numbers,
// which lottery-digits does not read.
constexpr size_t kDateColumns = 2 + 10;
char* putDate(char* out, int32_t date) {
  *out++ = ' ';
  *out++ = ' ';
  out = putRightAligned(out, static_cast<uint64_t>(date / 10000), 4, '0');
  *out++ = '-';
  out = putRightAligned(out, static_cast<uint64_t>(date / 100 % 100), 2, '0');
  *out++ = '-';
  out = putRightAligned(out, static_cast<uint64_t>(date % 100), 2, '0');
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

}  // namespace

void appendDrawLine(std::string& text, uint64_t drawNumber, const uint8_t* numbers, int32_t numbersPerDraw) {
  char line[kLongestDrawLine];
  text.append(line, putDrawLine(line, drawNumber, numbers, numbersPerDraw));
}

WriteResult writeDrawsFile(const std::string& path, const DrawsToWrite& draws, bool replace) {
  const std::filesystem::path target(path);
  std::filesystem::path temporary;
  int error = 0;
  std::FILE* file = createTemporary(target, temporary, error);
  if (file == nullptr) return {WriteOutcome::failed, systemWords(error)};

  // The lines are put straight into one large buffer, written whenever it is full.
  std::vector<char> buffer(kFlushSize + kLongestDrawLine + kDateColumns);
  std::string header;
  appendHeaderLine(header, draws.numbersPerDraw, draws.poolSize);
  char* const start = buffer.data();
  char* end = std::copy(header.begin(), header.end(), start);
  bool wrote = true;
  const auto perDraw = static_cast<size_t>(draws.numbersPerDraw);
  const uint64_t* const drawNumbers = draws.drawNumbers->data();
  const uint8_t* const numbers = draws.numbers->data();
  for (const uint32_t draw : *draws.order) {
    end = putDrawLine(end, drawNumbers[draw], numbers + draw * perDraw, draws.numbersPerDraw);
    if (draws.dates != nullptr && (*draws.dates)[draw] != 0) end = putDate(end - 2, (*draws.dates)[draw]);
    if (static_cast<size_t>(end - start) >= kFlushSize) {
      const auto size = static_cast<size_t>(end - start);
      wrote = wrote && std::fwrite(start, 1, size, file) == size;
      end = start;
    }
  }
  const auto size = static_cast<size_t>(end - start);
  wrote = wrote && std::fwrite(start, 1, size, file) == size;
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
  // On the device before it takes the name: a power cut just after the rename
  // must not leave an empty or partial file under the name.
  const platform::Failure stored = platform::storeOnDevice(temporary.c_str());
  if (stored != platform::Failure::none) {
    std::filesystem::remove(temporary, ignored);
    return {WriteOutcome::failed, failureWords(stored)};
  }
  const WriteResult result = publish(temporary, target, replace);
  if (result.outcome != WriteOutcome::written) {
    std::filesystem::remove(temporary, ignored);
    return result;
  }
  // The new name itself is kept by its directory. The file is whole and in
  // place by now; should the directory not be stored, it is still there to be
  // used, so that is not reported as a failed import.
  platform::storeOnDevice(directoryOf(target).c_str());
  return result;
}

}  // namespace draws
