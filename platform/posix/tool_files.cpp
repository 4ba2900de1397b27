// lottery-draws' files on POSIX: regular files only, opened without waiting;
// the output claimed with the lock lottery-digits takes; the new file unnamed
// (O_TMPFILE) until it is whole, else under a short temporary name that a
// signal removes.
#include "platform/tool_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

FileKind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::regular;
  if (S_ISDIR(mode)) return FileKind::directory;
  if (S_ISFIFO(mode)) return FileKind::namedPipe;
  if (S_ISSOCK(mode)) return FileKind::socket;
  if (S_ISCHR(mode)) return FileKind::characterDevice;
  if (S_ISBLK(mode)) return FileKind::blockDevice;
  if (S_ISLNK(mode)) return FileKind::symbolicLink;
  return FileKind::other;
}

int openWithoutWaiting(const char* name, int flags) {
  int descriptor;
  do {
    descriptor = open(name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// The new file's temporary name, where it has one, for the signal handler:
// written before `named` is set, cleared after it is reset.
constexpr size_t kLongestPath = 4096;
char temporaryName[kLongestPath + 1];
volatile sig_atomic_t named = 0;
bool handlersSet = false;

// Every signal that ends a process by default and that a user or a script
// sends to end a run (Ctrl-C, Ctrl-\, kill, a closed terminal, an alarm, the
// two left to programs): SIGKILL and SIGSTOP cannot be answered, and the
// faults (SIGSEGV and the like) leave nothing sound to clean with.
constexpr int kCleanedSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM};

// Removes what the run has named and ends the process by the same signal, so
// that whoever started it sees how it ended.
void removeAndEnd(int number) {
  if (named != 0) unlink(temporaryName);
  named = 0;
  struct sigaction standard = {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(number, &standard, nullptr);
  raise(number);
}

void setHandlers() {
  if (handlersSet) return;
  handlersSet = true;
  for (const int number : kCleanedSignals) {
    struct sigaction before = {};
    // A signal the caller was started to ignore (nohup) stays ignored.
    if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    struct sigaction cleaning = {};
    cleaning.sa_handler = removeAndEnd;
    sigemptyset(&cleaning.sa_mask);
    for (const int other : kCleanedSignals) sigaddset(&cleaning.sa_mask, other);
    sigaction(number, &cleaning, nullptr);
  }
}

// The temporary name is set and cleared with the signals held, so that the
// handler sees either no name or a whole one.
void keepName(const char* name) {
  sigset_t cleaned;
  sigset_t before;
  sigemptyset(&cleaned);
  for (const int number : kCleanedSignals) sigaddset(&cleaned, number);
  sigprocmask(SIG_BLOCK, &cleaned, &before);
  if (name == nullptr) {
    named = 0;
    temporaryName[0] = '\0';
  } else {
    std::strncpy(temporaryName, name, kLongestPath);
    temporaryName[kLongestPath] = '\0';
    named = 1;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

// The directory of a path, with its final separator: "" for a bare name.
size_t directoryLength(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? 0 : static_cast<size_t>(slash - path) + 1;
}

// A short name beside target ("dir/.draws-1a2b3c4d.tmp"), whatever the length
// of target's own name, so that a name near the system's limit still works.
bool temporaryBeside(const char* target, unsigned serial, char* out, size_t size) {
  const size_t directory = directoryLength(target);
  const int written = std::snprintf(out, size, "%.*s.draws-%08x.tmp", static_cast<int>(directory), target, serial);
  return written > 0 && static_cast<size_t>(written) < size;
}

unsigned nameSerial() {
  static unsigned counter = 0;
  return static_cast<unsigned>(getpid()) * 2654435761u + ++counter * 40503u;
}

// The new file: its descriptor, and its temporary name when it has one.
bool unnamed = false;
char madeName[kLongestPath + 1];

int closeDescriptor(Handle& handle) {
  if (handle == kNoHandle) return 0;
  const int result = close(handle);
  handle = kNoHandle;
  return result == 0 || errno == EINTR ? 0 : errno;
}

// Links the unnamed file to a name. Through /proc the link needs no special
// right; AT_EMPTY_PATH serves where /proc is not mounted (it needs one).
int linkUnnamed(Handle handle, const char* name) {
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", handle);
  if (linkat(AT_FDCWD, self, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0) return 0;
  const int error = errno;
  if (error != ENOENT) return error;
  if (linkat(handle, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0) return 0;
  return errno == ENOENT ? error : errno;
}

}  // namespace

ReadingFile openRegularForReading(const char* name) {
  const int descriptor = openWithoutWaiting(name, O_RDONLY);
  if (descriptor < 0) {
    const int error = errno;
    // Refused for rights, a pipe or a socket is still no file: said so.
    struct stat status;
    if (stat(name, &status) == 0 && !S_ISREG(status.st_mode)) return {nullptr, kindOf(status.st_mode), 0};
    return {nullptr, FileKind::missing, error};
  }
  struct stat status;
  if (fstat(descriptor, &status) != 0) {
    const int error = errno;
    close(descriptor);
    return {nullptr, FileKind::other, error};
  }
  if (!S_ISREG(status.st_mode)) {
    close(descriptor);
    return {nullptr, kindOf(status.st_mode), 0};
  }
  // Reads that follow block as usual: a regular file never waits anyway.
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags == -1 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    close(descriptor);
    return {nullptr, FileKind::regular, error};
  }
  std::FILE* file = fdopen(descriptor, "rb");
  if (file == nullptr) {
    const int error = errno;
    close(descriptor);
    return {nullptr, FileKind::regular, error};
  }
  return {file, FileKind::regular, 0};
}

OutputClaim claimOutput(const char* name) {
  struct stat status;
  if (lstat(name, &status) != 0) {
    const int error = errno;
    if (error == ENOENT) return {kNoHandle, FileKind::missing, false, 0, 0};
    return {kNoHandle, FileKind::other, false, 0, error};
  }
  if (!S_ISREG(status.st_mode)) return {kNoHandle, kindOf(status.st_mode), false, 0, 0};
  // O_NOFOLLOW: a link put at the name since it was looked at is not followed;
  // O_NONBLOCK: nor is a pipe waited for. Opened for reading, so that a file
  // the user may replace but not write is still claimed.
  const int descriptor = openWithoutWaiting(name, O_RDONLY | O_NOFOLLOW);
  if (descriptor < 0) {
    const int error = errno;
    if (error == ELOOP) return {kNoHandle, FileKind::symbolicLink, false, 0, 0};
    return {kNoHandle, FileKind::regular, false, 0, error};
  }
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    const FileKind kind = kindOf(status.st_mode);
    close(descriptor);
    return {kNoHandle, kind, false, 0, 0};
  }
  const auto mode = static_cast<uint32_t>(status.st_mode & 07777);
  for (;;) {
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) break;
    if (errno == EWOULDBLOCK) {
      close(descriptor);
      return {kNoHandle, FileKind::regular, true, mode, 0};
    }
    // A file system that keeps no locks: the file is replaced unclaimed, as
    // lottery-digits then uses its report unclaimed.
    if (errno != EINTR) break;
  }
  return {descriptor, FileKind::regular, false, mode, 0};
}

void closeClaim(OutputClaim& claim) { (void)closeDescriptor(claim.handle); }

NewFile createNewFile(const char* directory) {
  setHandlers();
  unnamed = false;
  madeName[0] = '\0';
  // 0666 as any new file, narrowed by the user's umask.
  int descriptor;
  do {
    descriptor = open(directory, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor >= 0) {
    unnamed = true;
    return {descriptor, 0};
  }
  // No unnamed files here (EOPNOTSUPP; EISDIR on an older kernel; EINVAL):
  // a short hidden name, made here or not at all.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return {kNoHandle, errno};
  char target[kLongestPath + 2];
  const int length = std::snprintf(target, sizeof target, "%s/x", directory);
  if (length < 0 || static_cast<size_t>(length) >= sizeof target) return {kNoHandle, ENAMETOOLONG};
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (!temporaryBeside(target, nameSerial(), madeName, sizeof madeName)) return {kNoHandle, ENAMETOOLONG};
    // Named for the signal handler before it exists: removing a name not yet
    // made is harmless, leaving one made is not.
    keepName(madeName);
    do {
      descriptor = open(madeName, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor >= 0) return {descriptor, 0};
    const int error = errno;
    keepName(nullptr);
    if (error != EEXIST) return {kNoHandle, error};
  }
  return {kNoHandle, EEXIST};
}

int writeNewFile(const NewFile& file, const void* bytes, size_t size) {
  const auto* at = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t put = write(file.handle, at, size);
    if (put > 0) {
      at += put;
      size -= static_cast<size_t>(put);
    } else if (put == 0) {
      return ENOSPC;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

int setNewFileMode(const NewFile& file, uint32_t mode) {
  return fchmod(file.handle, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

int storeNewFile(const NewFile& file) {
  if (fsync(file.handle) == 0) return 0;
  // EINVAL and EROFS: a file system without such a step, or one nothing is written to.
  return errno == EINVAL || errno == EROFS ? 0 : errno;
}

NamingResult nameNewFile(NewFile& file, const char* target, bool replace) {
  int error = 0;
  if (unnamed && !replace) {
    // The link takes the name only when no file has it, at that very moment.
    error = linkUnnamed(file.handle, target);
    if (error == 0) {
      error = closeDescriptor(file.handle);
      return {Naming::named, error};
    }
  } else if (unnamed) {
    // A link cannot replace a file; a rename can. The name is made and given
    // up in the time of two calls, and a signal between them removes it.
    char beside[kLongestPath + 1];
    error = ENAMETOOLONG;
    for (int attempt = 0; attempt < 100 && temporaryBeside(target, nameSerial(), beside, sizeof beside); ++attempt) {
      keepName(beside);
      error = linkUnnamed(file.handle, beside);
      if (error != EEXIST) break;
      keepName(nullptr);
    }
    if (error == 0) {
      if (rename(beside, target) == 0) {
        keepName(nullptr);
        return {Naming::named, closeDescriptor(file.handle)};
      }
      error = errno;
      unlink(beside);
    }
    keepName(nullptr);
  } else if (replace) {
    if (rename(madeName, target) == 0) {
      keepName(nullptr);
      madeName[0] = '\0';
      return {Naming::named, closeDescriptor(file.handle)};
    }
    error = errno;
  } else {
    if (link(madeName, target) == 0) {
      unlink(madeName);
      keepName(nullptr);
      madeName[0] = '\0';
      return {Naming::named, closeDescriptor(file.handle)};
    }
    error = errno;
    // A file system without hard links (EPERM is how FAT says so): the look
    // and the rename are then two steps.
    const bool noLinks = error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
    struct stat status;
    if (noLinks && lstat(target, &status) == 0) {
      error = EEXIST;
    } else if (noLinks && errno == ENOENT && rename(madeName, target) == 0) {
      keepName(nullptr);
      madeName[0] = '\0';
      return {Naming::named, closeDescriptor(file.handle)};
    }
  }
  abandonNewFile(file);
  if (error == EEXIST) return {Naming::exists, 0};
  return {Naming::failed, error};
}

void abandonNewFile(NewFile& file) {
  (void)closeDescriptor(file.handle);
  if (!unnamed && madeName[0] != '\0') unlink(madeName);
  madeName[0] = '\0';
  keepName(nullptr);
}

}  // namespace platform
