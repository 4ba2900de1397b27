// The console as the rest of the Windows layer sees it: whether a handle is
// one, the texts shown as characters, and the typed keys left at the end.
#pragma once

#include "platform/platform.h"
#include "platform/win32/system.h"

namespace platform {

// Only a console has console modes; the null device and a serial port are
// character devices too, but nobody types on them or reads them.
bool isConsole(HANDLE handle);

// Writes code page 866 bytes to a console as their characters, whatever code
// page the console is set to.
Failure writeAsCharacters(Handle handle, const uint8_t* bytes, int32_t size);

// Throws away what was typed on the console of standard input and not read.
void discardTypedAhead();

}  // namespace platform
