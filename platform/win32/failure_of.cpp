#include "platform/win32/failure_of.h"

#include <cerrno>

#include "platform/win32/system.h"

namespace platform {

namespace {

// A storage quota that a write would pass (missing from some headers).
constexpr DWORD kErrorDiskQuotaExceeded = 1295;

struct CodeClass {
  DWORD code;
  Failure failure;
};

// The codes a file operation of this program can meet, by what the user has to
// do about them.
constexpr CodeClass kClasses[] = {
    // The name leads nowhere: no such file, directory, drive or share, or a
    // name the system cannot take.
    {ERROR_FILE_NOT_FOUND, Failure::notFound},
    {ERROR_PATH_NOT_FOUND, Failure::notFound},
    {ERROR_INVALID_DRIVE, Failure::notFound},
    {ERROR_BAD_NETPATH, Failure::notFound},
    {ERROR_BAD_NET_NAME, Failure::notFound},
    {ERROR_INVALID_NAME, Failure::notFound},
    {ERROR_BAD_PATHNAME, Failure::notFound},
    {ERROR_FILENAME_EXCED_RANGE, Failure::notFound},
    {ERROR_DIRECTORY, Failure::notFound},
    {ERROR_CANT_RESOLVE_FILENAME, Failure::notFound},
    // The file is there but not to be had: rights, a read-only medium, or
    // another program holding it (a sharing or lock violation).
    {ERROR_ACCESS_DENIED, Failure::accessDenied},
    {ERROR_WRITE_PROTECT, Failure::accessDenied},
    {ERROR_SHARING_VIOLATION, Failure::accessDenied},
    {ERROR_LOCK_VIOLATION, Failure::accessDenied},
    {ERROR_NETWORK_ACCESS_DENIED, Failure::accessDenied},
    {ERROR_DRIVE_LOCKED, Failure::accessDenied},
    {ERROR_PRIVILEGE_NOT_HELD, Failure::accessDenied},
    // No handle left, or no room left to record one more shared open.
    {ERROR_TOO_MANY_OPEN_FILES, Failure::tooManyOpenFiles},
    {ERROR_SHARING_BUFFER_EXCEEDED, Failure::tooManyOpenFiles},
    // The handle cannot do what was asked of it.
    {ERROR_INVALID_ACCESS, Failure::invalidAccess},
    {ERROR_INVALID_FUNCTION, Failure::invalidAccess},
    {ERROR_INVALID_PARAMETER, Failure::invalidAccess},
    {ERROR_NOT_SUPPORTED, Failure::invalidAccess},
    {ERROR_NEGATIVE_SEEK, Failure::invalidAccess},
    {ERROR_CANT_ACCESS_FILE, Failure::invalidAccess},
    // Nothing more can be stored.
    {ERROR_DISK_FULL, Failure::diskFull},
    {ERROR_HANDLE_DISK_FULL, Failure::diskFull},
    {kErrorDiskQuotaExceeded, Failure::diskFull},
    {ERROR_FILE_TOO_LARGE, Failure::diskFull},
};

}  // namespace

Failure failureOf(uint32_t errorCode) {
  for (const CodeClass& row : kClasses) {
    if (row.code == errorCode) return row.failure;
  }
  return Failure::other;
}

int errnoOf(uint32_t errorCode) {
  switch (errorCode) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    default:
      return EIO;
  }
}

}  // namespace platform
