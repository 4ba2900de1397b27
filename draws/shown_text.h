// Text from a source made safe to show: a cell may hold anything, and a
// message that echoed it byte for byte could retitle or clear the user's
// terminal, or run to megabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/program_files.h"

namespace draws {

// Characters of a source's text a message shows at most; the rest is cut.
constexpr size_t kShownCharacters = 40;

// The text with every control character (C0, DEL, C1), every bidirectional
// control (U+202A to U+202E, U+2066 to U+2069, which would reorder what
// follows on the screen) and every byte that is not UTF-8 written as an
// escape (\n, \t, \x1B, \u202E), a backslash doubled, and cut to
// kShownCharacters characters with "..." after.
std::string shownText(std::string_view text, size_t most = kShownCharacters);

// A file's name as every message shows it: escaped as shownText escapes, but
// whole and with its backslashes as typed (a Windows path's separators), so
// that what the message shows can be typed back. Showing a shown name again
// changes nothing.
std::string shownName(std::string_view name);

// The shells a proposed command line is typed into: a POSIX shell, or cmd on
// Windows; the one of the system the tool runs on is the user's.
enum class Shell : uint8_t { posix, cmd };
constexpr Shell kUsersShell = platform::kCommandsTypedIntoCmd ? Shell::cmd : Shell::posix;

// A word of a command line that a message proposes, as the shell takes it:
// as it is where it is plain, else quoted, in single quotes for a POSIX shell,
// in double quotes for cmd (whose programs read a backslash as a path's
// separator, single, but before a quote as an escape).
std::string commandWord(std::string_view word, Shell shell = kUsersShell);

// Whether the text is sound UTF-8; where not, badAt is the offset of the first
// byte that is not.
bool isUtf8(std::string_view text, size_t& badAt);

}  // namespace draws
