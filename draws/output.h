// The tool's messages put on standard output and standard error: formatted as
// printf formats them, then shown as the platform shows UTF-8 text (on a
// Windows console as its characters).
#pragma once

namespace draws {

[[gnu::format(printf, 1, 2)]] void printOut(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void printError(const char* format, ...);

}  // namespace draws
