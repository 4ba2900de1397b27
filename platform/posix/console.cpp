// The terminal: whether a handle is one, and the reading of one typed line. The
// terminal's own line editing and echo are used as they are; its settings are
// never changed.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"
#include "platform/posix/failure_of.h"

namespace platform {

bool isCharacterDevice(Handle handle) { return isatty(handle) == 1; }

ReadResult readTypedLine(Handle handle, uint8_t* bytes, int32_t capacity) {
  if (capacity <= 0) return {0, Failure::none};
  ssize_t got;
  for (;;) {
    got = read(handle, bytes, static_cast<size_t>(capacity));
    if (got >= 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return {0, failureOf(errno)};
    // A terminal made non-blocking by whoever shares it: the line is waited for.
    struct pollfd waiting = {handle, POLLIN, 0};
    if (poll(&waiting, 1, -1) < 0 && errno != EINTR) return {0, failureOf(errno)};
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
