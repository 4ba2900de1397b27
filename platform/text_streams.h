// The messages of lottery-draws on standard output and standard error: UTF-8
// text, through the C library's streams.
#pragma once

#include <cstddef>
#include <cstdio>

namespace platform {

// Called before the first message: the standard streams carry the bytes as
// they are (on Windows the C runtime would otherwise make each line end two
// bytes on the way out, and take CR LF for LF and Ctrl-Z for the end on the
// way in).
void startTextStreams();

// Puts UTF-8 text on a standard stream. A Windows console is shown its
// characters through the wide-character calls, whatever its code page;
// anything else (a file, a pipe, a terminal on POSIX) gets the bytes, through
// the stream, whose error flag then tells of a failed write.
void putText(std::FILE* stream, const char* text, size_t size);

// Puts out what a standard stream still holds; whether all that was put on it
// got out (a full disk or a closed handle says no), the same on every system.
inline bool flushText(std::FILE* stream) { return std::fflush(stream) == 0 && !std::ferror(stream); }

}  // namespace platform
