// What lottery-draws knows of its own start: its arguments and its file.
#pragma once

#include <filesystem>

namespace platform {

// The arguments as UTF-8 text. On Windows they are taken from the wide
// command line, so that a file named in Cyrillic letters arrives as typed
// whatever the ANSI code page; elsewhere they are argv itself. The array lasts
// as long as the process.
char** utf8Arguments(int argc, char** argv);

// The running program's file, wherever it was started from or unpacked to;
// argv[0] made absolute when the system cannot say.
std::filesystem::path programFile(const char* argv0);

}  // namespace platform
