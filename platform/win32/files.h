// What the files and the console of the Windows layer share: the writing of
// every byte.
#pragma once

#include "platform/platform.h"

namespace platform {

// Writes all size bytes as they are, continuing short writes.
Failure writeAll(Handle handle, const uint8_t* bytes, int32_t size);

}  // namespace platform
