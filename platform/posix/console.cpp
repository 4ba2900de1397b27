// The terminal: whether a handle is one, the reading of one typed line, what the
// screen shows, and the typed bytes left when the process ends. The terminal's
// own line editing and echo are used as they are; its settings are never
// changed.
#include "platform/posix/console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/cp866_characters.h"
#include "platform/platform.h"
#include "platform/posix/failure_of.h"
#include "platform/posix/files.h"

namespace platform {

namespace {

// Settled once at the start; both false until then, which gives the bytes.
bool localeUtf8 = false;
bool outputShowsCharacters = false;

bool sameLetters(char a, char b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return lower(a) == lower(b);
}

// The character set of the locale in force: the first of LC_ALL, LC_CTYPE and
// LANG that is set and not empty names it, after the dot of "ru_RU.UTF-8" (or
// as the whole name, "UTF-8"), before any "@" modifier. UTF-8 is written in
// several ways ("UTF-8", "utf8"); no locale is loaded to ask.
bool isUtf8Locale() {
  constexpr const char* kVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  const char* name = nullptr;
  for (const char* variable : kVariables) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  if (name == nullptr) return false;
  const char* set = name;
  for (const char* at = name; *at != '\0' && *at != '@'; ++at) {
    if (*at == '.') set = at + 1;
  }
  const char kUtf8[] = "utf8";
  int32_t matched = 0;
  for (const char* at = set; *at != '\0' && *at != '@'; ++at) {
    if (*at == '-') continue;
    if (kUtf8[matched] == '\0' || !sameLetters(*at, kUtf8[matched])) return false;
    ++matched;
  }
  return kUtf8[matched] == '\0';
}

// The UTF-8 form of one character of the code page: one byte for ASCII, two or
// three for the rest.
int32_t putUtf8(char16_t character, uint8_t* out) {
  if (character < 0x80) {
    out[0] = static_cast<uint8_t>(character);
    return 1;
  }
  if (character < 0x800) {
    out[0] = static_cast<uint8_t>(0xC0 | (character >> 6));
    out[1] = static_cast<uint8_t>(0x80 | (character & 0x3F));
    return 2;
  }
  out[0] = static_cast<uint8_t>(0xE0 | (character >> 12));
  out[1] = static_cast<uint8_t>(0x80 | ((character >> 6) & 0x3F));
  out[2] = static_cast<uint8_t>(0x80 | (character & 0x3F));
  return 3;
}

}  // namespace

void settleConsole() {
  localeUtf8 = isUtf8Locale();
  outputShowsCharacters = localeUtf8 && isatty(kStandardOutput) == 1;
}

bool consoleShowsCharacters() { return outputShowsCharacters; }

Failure writeAsCharacters(Handle handle, const uint8_t* bytes, int32_t size) {
  // A console record is at most 132 bytes: it goes in one write, as it would
  // as bytes. Longer texts go in pieces of whole characters.
  constexpr int32_t kPiece = 256;
  uint8_t converted[3 * kPiece];
  for (int32_t start = 0; start < size; start += kPiece) {
    const int32_t end = size - start < kPiece ? size : start + kPiece;
    int32_t length = 0;
    for (int32_t at = start; at < end; ++at) length += putUtf8(characterOf866(bytes[at]), converted + length);
    const Failure failure = writeAll(handle, converted, length);
    if (failure != Failure::none) return failure;
  }
  return Failure::none;
}

Failure writeText(Handle handle, const uint8_t* bytes, int32_t size) {
  return localeUtf8 ? writeAsCharacters(handle, bytes, size) : writeAll(handle, bytes, size);
}

void discardTypedAhead() {
  // Only a run in the foreground of its terminal: one in the background would
  // be stopped by the terminal for trying, or would take what is typed for the
  // program in the foreground. A standard input that is no terminal of ours
  // fails the question and keeps its bytes.
  const pid_t foreground = tcgetpgrp(kStandardInput);
  if (foreground < 0 || foreground != getpgrp()) return;
  (void)tcflush(kStandardInput, TCIFLUSH);
}

bool isCharacterDevice(Handle handle) { return isatty(handle) == 1; }

ReadResult readTypedLine(Handle handle, uint8_t* bytes, int32_t capacity) {
  if (capacity <= 0) return {0, Failure::none};
  ssize_t got;
  for (;;) {
    got = read(handle, bytes, static_cast<size_t>(capacity));
    if (got >= 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return {0, failureOf(errno)};
    const Failure failure = waitUntilReady(handle, POLLIN);
    if (failure != Failure::none) return {0, failure};
  }
  int32_t count = static_cast<int32_t>(got);
  if (count == 0 || bytes[count - 1] != '\n') {
    // The end of the input, the first part of a line longer than the buffer, or
    // the text typed before an end of input in mid-line: handed out as it came.
    return {count, Failure::none};
  }
  const int32_t textLength = count - 1;
  if (textLength <= capacity - 2) {
    bytes[textLength] = '\r';
    bytes[textLength + 1] = '\n';
    return {textLength + 2, Failure::none};
  }
  // The text fills all but one byte: the line end does not fit behind it, so the
  // buffer is handed out full and without one.
  bytes[textLength] = '\r';
  return {capacity, Failure::none};
}

}  // namespace platform
