/* The floor of a run: the calls of a real run of lottery-digits made again, in
 * the same order, with the same handles, flags and sizes, and no work in
 * between. It asks what the standard handles are, sets the signals' actions as
 * the program does, opens both files by the names the program gives, claims
 * and cuts them, reads the keyboard and the draws in the same blocks, writes as
 * many bytes to the screen and the report in as many calls, and closes. Its one
 * buffer has the size of the largest read or write, as the program's blocks
 * have; what it writes is that buffer's bytes as they stand, since the cost of
 * a write does not depend on its bytes. Its table comes from a trace of the
 * real run (floor_table.cpp), so the floor follows the program whatever its
 * calls become, and the benchmark checks the floor's own trace against the
 * program's.
 *
 * Built statically, as the program is, so that both start alike.
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <signal.h>
#include <stddef.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

enum Kind { kOpen, kRead, kWrite, kTruncate, kSeek, kClose, kStat, kControl, kLock, kFileLock, kAsk, kTell, kSignal };
/* How a signal's action is set, for kSignal. */
enum Handler { kIgnored, kDefault, kCaught, kAsked };

struct FloorCall {
  enum Kind kind;
  int handle;  /* as in the trace; for an open, the handle it gave */
  long first;  /* size, length, offset, flags, request or signal, by kind */
  long second; /* for kSignal the Handler */
  long third;  /* for kSignal the action's flags */
  const char* path;
  int count; /* how many times in a row */
};

#include "floor_calls.h"

static char buffer[kLargestCall];

/* Stands for a handler of the program's: catching costs the same whatever it does. */
static void caught(int number) { (void)number; }

int main(void) {
  /* The handles the floor got for those of the trace (the same numbers, as a
   * rule, but the replay does not count on it). */
  int handles[64];
  for (int h = 0; h < 64; ++h) handles[h] = h;
  /* The answers of the questions about a handle. */
  union {
    struct termios terminal;
    struct winsize window;
    pid_t group;
    int value;
  } answer;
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
          ioctl(handle, (unsigned long)call->first, &answer);
          break;
        case kTell:
          ioctl(handle, (unsigned long)call->first, call->second);
          break;
        case kSignal: {
          struct sigaction action = {.sa_flags = (int)call->third};
          action.sa_handler = call->second == kIgnored ? SIG_IGN : call->second == kDefault ? SIG_DFL : caught;
          sigaction((int)call->first, call->second == kAsked ? NULL : &action, NULL);
          break;
        }
      }
    }
  }
  return 0;
}
