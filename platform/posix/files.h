// What the files and the console of the POSIX layer share: the writing of every
// byte and the waiting for a handle that is not ready.
#pragma once

#include "platform/platform.h"

namespace platform {

// Writes all size bytes as they are, continuing short writes.
Failure writeAll(Handle handle, const uint8_t* bytes, int32_t size);

// Waits until the handle can take or give bytes (events as poll has them). A
// handle set non-blocking by whoever shares it is waited for rather than taken
// for a failure.
Failure waitUntilReady(Handle handle, short events);

}  // namespace platform
