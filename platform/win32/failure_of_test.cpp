#include "platform/win32/failure_of.h"

#include <gtest/gtest.h>

#include "platform/win32/system.h"

namespace platform {
namespace {

TEST(FailureOfTest, EachSystemCodeFallsInItsClass) {
  const struct {
    DWORD code;
    Failure expected;
  } cases[] = {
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
      {ERROR_ACCESS_DENIED, Failure::accessDenied},
      {ERROR_WRITE_PROTECT, Failure::accessDenied},
      {ERROR_SHARING_VIOLATION, Failure::accessDenied},
      {ERROR_LOCK_VIOLATION, Failure::accessDenied},
      {ERROR_NETWORK_ACCESS_DENIED, Failure::accessDenied},
      {ERROR_DRIVE_LOCKED, Failure::accessDenied},
      {ERROR_PRIVILEGE_NOT_HELD, Failure::accessDenied},
      {ERROR_TOO_MANY_OPEN_FILES, Failure::tooManyOpenFiles},
      {ERROR_SHARING_BUFFER_EXCEEDED, Failure::tooManyOpenFiles},
      {ERROR_INVALID_ACCESS, Failure::invalidAccess},
      {ERROR_INVALID_FUNCTION, Failure::invalidAccess},
      {ERROR_INVALID_PARAMETER, Failure::invalidAccess},
      {ERROR_NOT_SUPPORTED, Failure::invalidAccess},
      {ERROR_NEGATIVE_SEEK, Failure::invalidAccess},
      {ERROR_CANT_ACCESS_FILE, Failure::invalidAccess},
      {ERROR_DISK_FULL, Failure::diskFull},
      {ERROR_HANDLE_DISK_FULL, Failure::diskFull},
      {1295, Failure::diskFull},  // the storage quota exceeded
      {ERROR_FILE_TOO_LARGE, Failure::diskFull},
      // A reader gone, a device failing, a handle that is no handle: none of the
      // classes above.
      {ERROR_BROKEN_PIPE, Failure::other},
      {ERROR_NO_DATA, Failure::other},
      {ERROR_GEN_FAILURE, Failure::other},
      {ERROR_NOT_READY, Failure::other},
      {ERROR_INVALID_HANDLE, Failure::other},
      {ERROR_NOT_ENOUGH_MEMORY, Failure::other},
      // A failed call that left no code is still a failure.
      {ERROR_SUCCESS, Failure::other},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(failureOf(row.code), row.expected) << "code " << row.code;
  }
}

}  // namespace
}  // namespace platform
