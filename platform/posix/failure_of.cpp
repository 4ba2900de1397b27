#include "platform/posix/failure_of.h"

#include <cerrno>

namespace platform {

Failure failureOf(int errorCode) {
  switch (errorCode) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return Failure::notFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case EBADF:  // a write or a cut on a handle opened for reading only
      return Failure::accessDenied;
    case EMFILE:
    case ENFILE:
      return Failure::tooManyOpenFiles;
    case EISDIR:
    case ETXTBSY:
    case ENXIO:
    case ENODEV:
    case EINVAL:
    case EOVERFLOW:
      return Failure::invalidAccess;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return Failure::diskFull;
    default:
      return Failure::other;
  }
}

}  // namespace platform
