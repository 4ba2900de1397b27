// The console: whether a handle is one, the reading of one typed line, the
// texts shown as characters, and the typed keys left when the process ends. The
// console's own line input, with its echo and editing keys, is used as it is;
// its modes and code pages are never changed: the bytes typed arrive in the
// console's input code page, and the texts are shown through the console's
// wide-character interface, so that they are legible whatever the code page.
#include "platform/win32/console.h"

#include "platform/cp866_characters.h"
#include "platform/platform.h"
#include "platform/win32/failure_of.h"
#include "platform/win32/files.h"
#include "platform/win32/system.h"

namespace platform {

namespace {

constexpr uint8_t kControlZ = 0x1A;

// The typed line last read did not fit the buffer: the rest of it, through its
// line end, waits in the console's own line buffer, which a flush of the
// console's input does not reach, and it would be the next program's input.
bool lineCutShort = false;

}  // namespace

bool isConsole(HANDLE handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

bool isCharacterDevice(Handle handle) { return isConsole(systemHandle(handle)); }

Failure writeAsCharacters(Handle handle, const uint8_t* bytes, int32_t size) {
  const HANDLE console = systemHandle(handle);
  // A console record is at most 132 bytes: it goes in one call, as it would as
  // bytes. Longer texts go in pieces.
  constexpr int32_t kPiece = 256;
  wchar_t characters[kPiece];
  for (int32_t start = 0; start < size; start += kPiece) {
    const int32_t count = size - start < kPiece ? size - start : kPiece;
    for (int32_t at = 0; at < count; ++at) characters[at] = static_cast<wchar_t>(characterOf866(bytes[start + at]));
    int32_t done = 0;
    while (done < count) {
      DWORD put = 0;
      if (!WriteConsoleW(console, characters + done, static_cast<DWORD>(count - done), &put, nullptr)) {
        return failureOf(GetLastError());
      }
      // Nothing shown and no reason given: the console takes no more.
      if (put == 0) return Failure::other;
      done += static_cast<int32_t>(put);
    }
  }
  return Failure::none;
}

Failure writeText(Handle handle, const uint8_t* bytes, int32_t size) {
  // No locale tells a program on Windows how to encode what it writes; a
  // console is shown the characters, anything else gets the code page's bytes.
  if (isConsole(systemHandle(handle))) return writeAsCharacters(handle, bytes, size);
  return writeAll(handle, bytes, size);
}

void discardTypedAhead() {
  const HANDLE keyboard = systemHandle(kStandardInput);
  DWORD mode;
  if (GetConsoleMode(keyboard, &mode) == 0) return;
  // The rest of a cut line is there already, so reading it never waits; only in
  // line input mode is a line kept whole like that.
  uint8_t rest[256];
  DWORD got = 0;
  while (lineCutShort && (mode & ENABLE_LINE_INPUT) != 0 && ReadFile(keyboard, rest, sizeof rest, &got, nullptr) &&
         got > 0) {
    lineCutShort = rest[got - 1] != '\n';
  }
  // Then the keys typed ahead that no read has taken yet.
  (void)FlushConsoleInputBuffer(keyboard);
}

ReadResult readTypedLine(Handle handle, uint8_t* bytes, int32_t capacity) {
  if (capacity <= 0) return {0, Failure::none};
  // In line input mode one read returns one typed line with its CR LF, or, when
  // the line is longer than the buffer, its first capacity bytes: the line end
  // and the rest stay for a later read. That is already what is to be delivered.
  DWORD got = 0;
  if (!ReadFile(systemHandle(handle), bytes, static_cast<DWORD>(capacity), &got, nullptr)) {
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {0, Failure::none};
    return {0, failureOf(error)};
  }
  lineCutShort = got > 0 && bytes[got - 1] != '\n';
  // A line that begins with Ctrl-Z is the end of the typed input. The console
  // itself delivers it so to a plain read; a console host that hands the Ctrl-Z
  // through gives the same end here.
  if (got > 0 && bytes[0] == kControlZ) return {0, Failure::none};
  return {static_cast<int32_t>(got), Failure::none};
}

}  // namespace platform
