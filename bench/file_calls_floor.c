/* The floor of a run: the same file calls as a real run of lottery-digits, in the
 * same order, with the same handles, flags and sizes, and no work in between. It
 * opens both files, cuts the report, reads the keyboard and the draws in the
 * same blocks, writes as many bytes to the screen and the report in as many
 * calls, and closes; what it writes is blanks, since the cost of a write does not
 * depend on its bytes. Its table comes from a trace of the real run
 * (floor_calls.awk), so the floor follows the program whatever its calls become.
 *
 * Built statically, as the program is, so that both start alike.
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stddef.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

enum Kind { kOpen, kRead, kWrite, kTruncate, kSeek, kClose, kStat, kControl, kLock, kFileLock, kAsk, kTell };

struct FloorCall {
  enum Kind kind;
  int handle; /* as in the trace; for an open, the handle it gave */
  long first; /* size, length, offset, flags or request, by kind */
  long second;
  const char* path;
  int count; /* how many times in a row */
};

#include "floor_calls.h"

static char buffer[1 << 16];

int main(void) {
  /* The handles the floor got for those of the trace (the same numbers, as a
   * rule, but the replay does not count on it). */
  int handles[64];
  for (int h = 0; h < 64; ++h) handles[h] = h;
  memset(buffer, ' ', sizeof buffer);
  for (size_t c = 0; c < sizeof kCalls / sizeof kCalls[0]; ++c) {
    const struct FloorCall* call = &kCalls[c];
    const int handle = call->handle >= 0 && call->handle < 64 ? handles[call->handle] : call->handle;
    for (int n = 0; n < call->count; ++n) {
      switch (call->kind) {
        case kOpen: {
          const int got = open(call->path, (int)call->first, (mode_t)call->second);
          if (got < 0) return 1;
          if (call->handle >= 0 && call->handle < 64) handles[call->handle] = got;
          break;
        }
        case kRead:
          if (read(handle, buffer, (size_t)call->first) < 0) return 1;
          break;
        case kWrite:
          if (write(handle, buffer, (size_t)call->first) < 0) return 1;
          break;
        case kTruncate:
          if (ftruncate(handle, call->first) < 0) return 1;
          break;
        case kSeek:
          lseek(handle, call->first, (int)call->second);
          break;
        case kClose:
          close(handle);
          break;
        case kStat: {
          struct stat status;
          fstat(handle, &status);
          break;
        }
        case kControl:
          fcntl(handle, (int)call->first);
          break;
        case kLock: {
          struct flock lock = {.l_type = (short)call->second, .l_whence = SEEK_SET};
          fcntl(handle, (int)call->first, &lock);
          break;
        }
        case kFileLock:
          flock(handle, (int)call->first);
          break;
        case kAsk:
          ioctl(handle, (unsigned long)call->first, buffer);
          break;
        case kTell:
          ioctl(handle, (unsigned long)call->first, call->second);
          break;
      }
    }
  }
  return 0;
}
