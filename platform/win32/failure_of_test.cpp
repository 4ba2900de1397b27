#include "platform/win32/failure_of.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/win32/system.h"

namespace platform {
namespace {

// The codes whose class is a choice, not what their names say: each row is the
// message a user gets for that code.
TEST(FailureOfTest, CodesWhoseClassIsAChoiceFallWhereTheUserCanActOnThem) {
  const struct {
    DWORD code;
    Failure expected;
  } cases[] = {
      // A name the system cannot take, or a folder where a file is named, leads
      // to no file.
      {ERROR_INVALID_NAME, Failure::notFound},
      {ERROR_DIRECTORY, Failure::notFound},
      // Another program holding the file, or a read-only medium: the file is
      // there but not to be had.
      {ERROR_SHARING_VIOLATION, Failure::accessDenied},
      {ERROR_LOCK_VIOLATION, Failure::accessDenied},
      {ERROR_WRITE_PROTECT, Failure::accessDenied},
      // No room to record one more shared open is one open file too many.
      {ERROR_SHARING_BUFFER_EXCEEDED, Failure::tooManyOpenFiles},
      // A device that cannot do what a file does.
      {ERROR_INVALID_FUNCTION, Failure::invalidAccess},
      // A storage quota passed, or a file grown past what the medium takes:
      // nothing more can be stored.
      {1295, Failure::diskFull},
      {ERROR_FILE_TOO_LARGE, Failure::diskFull},
      // A reader gone or a device failing is none of the classes.
      {ERROR_BROKEN_PIPE, Failure::other},
      {ERROR_NO_DATA, Failure::other},
      {ERROR_GEN_FAILURE, Failure::other},
      // A failed call that left no code is still a failure.
      {ERROR_SUCCESS, Failure::other},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(failureOf(row.code), row.expected) << "code " << row.code;
  }
}

// lottery-draws shows the C library's words for a failure: the code's error
// number is the one whose words fit what happened.
TEST(FailureOfTest, CodesGiveTheErrorNumberWhoseWordsFit) {
  const struct {
    DWORD code;
    int expected;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, ENOENT},    {ERROR_PATH_NOT_FOUND, ENOENT},  {ERROR_INVALID_NAME, ENOENT},
      {ERROR_ACCESS_DENIED, EACCES},     {ERROR_SHARING_VIOLATION, EACCES}, {ERROR_LOCK_VIOLATION, EACCES},
      {ERROR_FILE_EXISTS, EEXIST},       {ERROR_ALREADY_EXISTS, EEXIST},  {ERROR_DISK_FULL, ENOSPC},
      {ERROR_HANDLE_DISK_FULL, ENOSPC},  {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
      {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
      // Anything else is a failure of the device, never a success.
      {ERROR_GEN_FAILURE, EIO},          {ERROR_SUCCESS, EIO},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(errnoOf(row.code), row.expected) << "code " << row.code;
  }
}

}  // namespace
}  // namespace platform
