// The tool's messages put on standard output and standard error: formatted as
// printf formats them, then shown as the platform shows UTF-8 text (on a
// Windows console as its characters).
#pragma once

#include <cstdarg>
#include <string>

namespace draws {

// The text that printf would print: the formats of the catalogues may take
// their arguments by position (%2$d), which every system's formatting here
// understands. An unusable format is given back as it is.
std::string formatArguments(const char* format, va_list arguments);

[[gnu::format(printf, 1, 2)]] void printOut(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void printError(const char* format, ...);

}  // namespace draws
