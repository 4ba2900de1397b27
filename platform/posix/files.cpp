// Files on POSIX: opened only when they exist, claimed for the run, read and
// written untranslated.
#include "platform/posix/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"
#include "platform/posix/console.h"
#include "platform/posix/failure_of.h"

namespace platform {

namespace {

int openFlags(Access access) {
  switch (access) {
    case Access::readWrite:
      return O_RDWR;
    case Access::readOnly:
      return O_RDONLY;
    case Access::writeOnly:
      return O_WRONLY;
  }
  return O_RDONLY;
}

// What the opened handle is, asked once. A directory can be opened for reading
// by the system, but it is no file. A named pipe or a socket has no content to
// keep: opened read-write a pipe is its own writer and its reader waits for
// ever, and a report written into one is gone.
Failure kindRefusal(const struct stat& status) {
  if (S_ISDIR(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
    return Failure::invalidAccess;
  }
  return Failure::none;
}

// The claim on a file's content for as long as it is open: shared among those
// who read it, or one's alone. A lock of the whole file held by the open file
// itself, so that two opens of one file conflict even within one process (a
// report that is a link to the draws file), released by the close and by the
// end of the process, never waited for. A device has no content to guard and is
// not claimed.
Failure claim(int descriptor, const struct stat& status, Sharing sharing) {
  if (!S_ISREG(status.st_mode)) return Failure::none;
  const int operation = (sharing == Sharing::alone ? LOCK_EX : LOCK_SH) | LOCK_NB;
  for (;;) {
    if (flock(descriptor, operation) == 0) return Failure::none;
    if (errno == EWOULDBLOCK) return Failure::accessDenied;
    // A file system that keeps no locks: the file is used unclaimed, as every
    // file was before claims were taken.
    if (errno != EINTR) return Failure::none;
  }
}

}  // namespace

Failure waitUntilReady(Handle handle, short events) {
  struct pollfd waiting = {handle, events, 0};
  for (;;) {
    const int ready = poll(&waiting, 1, -1);
    if (ready > 0) return Failure::none;
    if (ready < 0 && errno != EINTR) return failureOf(errno);
  }
}

OpenResult openExisting(const char* name, Access access, Sharing sharing) {
  // No O_CREAT and no O_TRUNC: the file must exist and keeps its content.
  const int flags = openFlags(access) | O_NOCTTY | O_CLOEXEC;
  // Opened for one direction only, a named pipe would keep the open waiting for
  // its other end, for ever when there is none; so the open does not wait, and
  // the reads and writes that follow do.
  const bool oneWay = access != Access::readWrite;
  int descriptor;
  do {
    descriptor = open(name, oneWay ? flags | O_NONBLOCK : flags);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    const Failure failure = failureOf(errno);
    // Refused for rights, a named pipe or a socket is still no file, whatever
    // the rights would allow: said so, the user is not sent to look at rights.
    struct stat named;
    if (failure == Failure::accessDenied && stat(name, &named) == 0 && kindRefusal(named) != Failure::none) {
      return {kNoHandle, Failure::invalidAccess};
    }
    return {kNoHandle, failure};
  }
  struct stat status;
  Failure failure = fstat(descriptor, &status) == 0 ? Failure::none : failureOf(errno);
  if (failure == Failure::none) failure = kindRefusal(status);
  if (failure == Failure::none) failure = claim(descriptor, status, sharing);
  if (failure == Failure::none && oneWay && fcntl(descriptor, F_SETFL, flags) != 0) failure = failureOf(errno);
  if (failure != Failure::none) {
    close(descriptor);
    return {kNoHandle, failure};
  }
  return {descriptor, Failure::none};
}

ReadResult readBytes(Handle handle, uint8_t* bytes, int32_t size) {
  if (size <= 0) return {0, Failure::none};
  for (;;) {
    const ssize_t got = read(handle, bytes, static_cast<size_t>(size));
    if (got >= 0) return {static_cast<int32_t>(got), Failure::none};
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      const Failure failure = waitUntilReady(handle, POLLIN);
      if (failure != Failure::none) return {0, failure};
    } else if (errno != EINTR) {
      return {0, failureOf(errno)};
    }
  }
}

Failure writeAll(Handle handle, const uint8_t* bytes, int32_t size) {
  int32_t done = 0;
  while (done < size) {
    const ssize_t put = write(handle, bytes + done, static_cast<size_t>(size - done));
    if (put > 0) {
      done += static_cast<int32_t>(put);
    } else if (put == 0) {
      // Nothing stored and no reason given: there is no room.
      return Failure::diskFull;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      const Failure failure = waitUntilReady(handle, POLLOUT);
      if (failure != Failure::none) return failure;
    } else if (errno != EINTR) {
      return failureOf(errno);
    }
  }
  return Failure::none;
}

Failure writeBytes(Handle handle, const uint8_t* bytes, int32_t size) {
  if (handle == kStandardOutput && consoleShowsCharacters()) return writeAsCharacters(handle, bytes, size);
  return writeAll(handle, bytes, size);
}

Failure seekTo(Handle handle, int32_t position) {
  if (lseek(handle, position, SEEK_SET) < 0) return failureOf(errno);
  return Failure::none;
}

Failure setLength(Handle handle, int32_t length) {
  for (;;) {
    if (ftruncate(handle, length) == 0) return Failure::none;
    if (errno != EINTR) break;
  }
  const Failure failure = failureOf(errno);
  // A device or a pipe holds no old content and has no length to set: the system
  // refuses to cut one, and that is no failure. Asked only then, so that the cut
  // of a file stays one call.
  struct stat status;
  if (fstat(handle, &status) == 0 && !S_ISREG(status.st_mode)) return Failure::none;
  return failure;
}

Failure closeHandle(Handle handle) {
  // A close interrupted by a signal has still released the handle; trying again
  // could close a handle opened since.
  if (close(handle) == 0 || errno == EINTR) return Failure::none;
  return failureOf(errno);
}

Failure storeOnDevice(const char* name) {
  int descriptor;
  do {
    descriptor = open(name, O_RDONLY | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return failureOf(errno);
  // Any descriptor of a file carries all of its written data to the device.
  int result = fsync(descriptor);
  const int error = result == 0 ? 0 : errno;
  close(descriptor);
  // EINVAL and EROFS: a file system without such a step, or one nothing is written to.
  if (result == 0 || error == EINVAL || error == EROFS) return Failure::none;
  return failureOf(error);
}

}  // namespace platform
