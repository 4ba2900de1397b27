// Text between the program, which holds every name and message as UTF-8, and
// the system's wide-character (UTF-16) calls.
#pragma once

#include <string>

namespace platform {

// The UTF-16 form of UTF-8 text. Bytes that are not UTF-8 are taken in the
// system's ANSI code page, as the narrow calls of the system would take them.
std::wstring wideOf(const char* text);
std::wstring wideOf(const char* text, size_t size);

// A file's name for the system's wide calls: its UTF-16 form, and where the
// name is too long for the classic limit (MAX_PATH, 248 for a folder), the
// whole path in its long form (\\?\), which every Windows reaches, whether or
// not long paths are enabled for the whole system.
std::wstring systemPathOf(const char* name);

// The UTF-8 form of UTF-16 text.
std::string utf8Of(const wchar_t* text, size_t size);

}  // namespace platform
