#include "draws/draws_writer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "draws/messages.h"
#include "platform/named_files.h"
#include "platform/platform.h"
#include "platform/tool_files.h"

namespace draws {

namespace {

constexpr size_t kFlushSize = 1 << 20;
constexpr uint64_t kDrawNumberModulus = 10000;  // four columns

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

// The folder part of the path as it was given, "." for a bare name. Split
// where the system splits it (on Windows at either slash), on the bytes
// themselves: a name in any letters stays as the user typed it.
std::string directoryOf(const std::string& target) {
  const size_t start = platform::fileNameStart(target.c_str());
  return start == 0 ? std::string(".") : target.substr(0, start);
}

// What the claim found at the name, as an outcome: written when the file may
// be made there.
WriteResult outcomeOfClaim(const platform::OutputClaim& claim, bool replace) {
  switch (claim.kind) {
    case platform::FileKind::missing:
      return {WriteOutcome::written, {}, claim.kind};
    case platform::FileKind::regular:
      // Not to be replaced, it is only there; to be replaced, it must be free.
      if (!replace) return {WriteOutcome::exists, {}, claim.kind};
      if (claim.error != 0) return {WriteOutcome::failed, systemWords(claim.error), claim.kind};
      if (claim.inUse) return {WriteOutcome::inUse, {}, claim.kind};
      return {WriteOutcome::written, {}, claim.kind};
    default:
      if (claim.error != 0) return {WriteOutcome::failed, systemWords(claim.error), claim.kind};
      return {WriteOutcome::notAFile, {}, claim.kind};
  }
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

WriteResult lookAtOutput(const std::string& path, bool replace) {
  platform::OutputClaim claim = platform::claimOutput(path.c_str());
  const WriteResult result = outcomeOfClaim(claim, replace);
  platform::closeClaim(claim);
  return result;
}

namespace {

// Makes the file at path whole, its content put by writeContent, and only then
// names it: the one way every file of the tool is written.
WriteResult publishFile(const std::string& path, bool replace,
                        const std::function<int(const platform::NewFile&)>& writeContent) {
  // The old file is held from here until its successor has its name, so that
  // lottery-digits cannot start its count on it meanwhile.
  platform::OutputClaim claim = platform::claimOutput(path.c_str());
  const WriteResult looked = outcomeOfClaim(claim, replace);
  if (looked.outcome != WriteOutcome::written) {
    platform::closeClaim(claim);
    return looked;
  }
  const bool replacing = claim.kind == platform::FileKind::regular;
  const std::string directory = directoryOf(path);
  platform::NewFile file = platform::createNewFile(directory.c_str());
  if (file.handle == platform::kNoHandle) {
    platform::closeClaim(claim);
    return {WriteOutcome::failed, systemWords(file.error), claim.kind};
  }
  int error = writeContent(file);
  // The replaced file's permissions stay with its name: a file kept private
  // stays private.
  if (error == 0 && replacing) error = platform::setNewFileMode(file, claim.mode);
  // On the device before it takes the name: a power cut just after the naming
  // must not leave an empty or partial file under the name.
  if (error == 0) error = platform::storeNewFile(file);
  if (error != 0) {
    platform::abandonNewFile(file);
    platform::closeClaim(claim);
    return {WriteOutcome::failed, systemWords(error), claim.kind};
  }
  // A name that was free when looked at is taken only if it still is.
  const platform::NamingResult naming = platform::nameNewFile(file, path.c_str(), replacing);
  platform::closeClaim(claim);
  if (naming.naming == platform::Naming::exists) return {WriteOutcome::exists, {}, platform::FileKind::regular};
  if (naming.naming == platform::Naming::failed) {
    return {WriteOutcome::failed, systemWords(naming.error), claim.kind};
  }
  // The new name itself is kept by its directory. The file is whole and in
  // place by now; should the directory not be stored, it is still there to be
  // used, so that is not reported as a failed write.
  platform::storeOnDevice(directory.c_str());
  return {WriteOutcome::written, {}, platform::FileKind::regular};
}

}  // namespace

WriteResult writeDrawsFile(const std::string& path, const DrawsToWrite& draws, bool replace) {
  return publishFile(path, replace, [&draws](const platform::NewFile& file) {
    // The lines are put straight into one large buffer, written whenever it is full.
    std::vector<char> buffer(kFlushSize + kLongestDrawLine + kDateColumns);
    std::string header;
    appendHeaderLine(header, draws.numbersPerDraw, draws.poolSize);
    char* const start = buffer.data();
    char* end = std::copy(header.begin(), header.end(), start);
    int error = 0;
    const auto perDraw = static_cast<size_t>(draws.numbersPerDraw);
    const uint64_t* const drawNumbers = draws.drawNumbers->data();
    const uint8_t* const numbers = draws.numbers->data();
    for (const uint32_t draw : *draws.order) {
      end = putDrawLine(end, drawNumbers[draw], numbers + draw * perDraw, draws.numbersPerDraw);
      if (draws.dates != nullptr && (*draws.dates)[draw] != 0) end = putDate(end - 2, (*draws.dates)[draw]);
      if (static_cast<size_t>(end - start) >= kFlushSize) {
        if (error == 0) error = platform::writeNewFile(file, start, static_cast<size_t>(end - start));
        end = start;
      }
    }
    if (error == 0) error = platform::writeNewFile(file, start, static_cast<size_t>(end - start));
    return error;
  });
}

WriteResult writeWholeFile(const std::string& path, const std::string& text, bool replace) {
  return publishFile(path, replace, [&text](const platform::NewFile& file) {
    return platform::writeNewFile(file, text.data(), text.size());
  });
}

std::string describeWriteResult(const std::string& path, const WriteResult& result) {
  switch (result.outcome) {
    case WriteOutcome::written:
      break;
    case WriteOutcome::exists:
      return formatText(_("%s is there already; give --force to replace it"), path.c_str());
    case WriteOutcome::notAFile:
      if (result.kind == platform::FileKind::symbolicLink) {
        return formatText(_("cannot write %s: it is a symbolic link; lottery-draws replaces only a regular file, "
                            "so name the file itself"),
                          path.c_str());
      }
      return formatText(_("cannot write %s: it is %s, not a regular file"), path.c_str(),
                        describeKind(result.kind).c_str());
    case WriteOutcome::inUse:
      return formatText(_("cannot replace %s: it is in use by another program (lottery-digits, say); try again "
                          "once it has ended"),
                        path.c_str());
    case WriteOutcome::failed:
      return formatText(_("cannot write %s: %s"), path.c_str(), result.failure.c_str());
  }
  return {};
}

}  // namespace draws
