// Files on POSIX: opened only when they exist, read and written untranslated.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"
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

bool isDirectory(int descriptor) {
  struct stat status;
  return fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
}

// A handle that cannot take or give bytes now (set non-blocking by whoever
// shares it) is waited for rather than taken for a failure.
bool waitUntilReady(Handle handle, short events) {
  struct pollfd waiting = {handle, events, 0};
  for (;;) {
    const int ready = poll(&waiting, 1, -1);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

}  // namespace

OpenResult openExisting(const char* name, Access access) {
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
  if (descriptor < 0) return {kNoHandle, failureOf(errno)};
  // Reading a directory is allowed by the system, but a directory is no file.
  // An open for writing is refused for a directory already, so only an open for
  // reading has to ask.
  if (access == Access::readOnly && isDirectory(descriptor)) {
    close(descriptor);
    return {kNoHandle, Failure::invalidAccess};
  }
  if (oneWay && fcntl(descriptor, F_SETFL, flags) != 0) {
    const Failure failure = failureOf(errno);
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
      if (!waitUntilReady(handle, POLLIN)) return {0, Failure::other};
    } else if (errno != EINTR) {
      return {0, failureOf(errno)};
    }
  }
}

Failure writeBytes(Handle handle, const uint8_t* bytes, int32_t size) {
  int32_t done = 0;
  while (done < size) {
    const ssize_t put = write(handle, bytes + done, static_cast<size_t>(size - done));
    if (put > 0) {
      done += static_cast<int32_t>(put);
    } else if (put == 0) {
      // Nothing stored and no reason given: there is no room.
      return Failure::diskFull;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!waitUntilReady(handle, POLLOUT)) return Failure::other;
    } else if (errno != EINTR) {
      return failureOf(errno);
    }
  }
  return Failure::none;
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

}  // namespace platform
