// The terminal as the rest of the POSIX layer sees it: what standard output
// shows, the text written as characters, and the typed bytes left at the end.
#pragma once

#include "platform/platform.h"

namespace platform {

// Decides once, at the start, whether standard output is a terminal that shows
// UTF-8 characters, and whether the locale's character set is UTF-8.
void settleConsole();

// Standard output is a terminal under a UTF-8 locale.
bool consoleShowsCharacters();

// Writes code page 866 bytes as the UTF-8 form of their characters.
Failure writeAsCharacters(Handle handle, const uint8_t* bytes, int32_t size);

// Throws away what was typed on the terminal of standard input and not read.
void discardTypedAhead();

}  // namespace platform
