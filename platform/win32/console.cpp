// The console: whether a handle is one, and the reading of one typed line. The
// console's own line input, with its echo and editing keys, is used as it is;
// its modes and code pages are never changed, so the bytes typed arrive in the
// console's code page and the bytes written are shown in it.
#include "platform/platform.h"
#include "platform/win32/failure_of.h"
#include "platform/win32/system.h"

namespace platform {

namespace {

constexpr uint8_t kControlZ = 0x1A;

}  // namespace

bool isCharacterDevice(Handle handle) {
  // Only a console has console modes; the null device and a serial port are
  // character devices too, but nobody types on them.
  DWORD mode;
  return GetConsoleMode(systemHandle(handle), &mode) != 0;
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
  // A line that begins with Ctrl-Z is the end of the typed input. The console
  // itself delivers it so to a plain read; a console host that hands the Ctrl-Z
  // through gives the same end here.
  if (got > 0 && bytes[0] == kControlZ) return {0, Failure::none};
  return {static_cast<int32_t>(got), Failure::none};
}

}  // namespace platform
