// The one place where the system's error codes become the failure classes that
// the record services tell apart.
#pragma once

#include "platform/platform.h"

namespace platform {

Failure failureOf(int errorCode);

}  // namespace platform
