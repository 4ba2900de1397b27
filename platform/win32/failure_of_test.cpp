#include "platform/win32/failure_of.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform
