// The one place where the system's error codes become the failure classes that
// the record services tell apart.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

// The class of a code from GetLastError; a code not named here is other.
Failure failureOf(uint32_t errorCode);

// The C library's error number for a code from GetLastError, for lottery-draws,
// whose messages give the C library's words; a code not named here is EIO.
int errnoOf(uint32_t errorCode);

}  // namespace platform
