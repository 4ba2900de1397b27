// What lottery-draws knows of its own start: its arguments, its file, the
// folders beside it and the day it runs on.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {

// The arguments as UTF-8 text. On Windows they are taken from the wide
// command line, so that a file named in Cyrillic letters arrives as typed
// whatever the ANSI code page; elsewhere they are argv itself. The array lasts
// as long as the process.
char** utf8Arguments(int argc, char** argv);

// The running program's file, wherever it was started from or unpacked to;
// argv[0] made absolute when the system cannot say.
std::filesystem::path programFile(const char* argv0);

// Whether a folder stands at the path (the catalogues' beside the program,
// say), the same on every system; false where it cannot be looked at.
inline bool isFolder(const std::filesystem::path& path) {
  std::error_code failed;
  return std::filesystem::is_directory(path, failed);
}

// Whether a person types commands into cmd here (Windows) rather than a POSIX
// shell: the syntax that a command line the tool proposes is written in.
#ifdef _WIN32
constexpr bool kCommandsTypedIntoCmd = true;
#else
constexpr bool kCommandsTypedIntoCmd = false;
#endif

// The languages the user asks messages in (LANGUAGE, as gettext reads it);
// empty where none is asked.
inline std::string_view languagesAsked() {
  const char* languages = std::getenv("LANGUAGE");
  return languages == nullptr ? std::string_view() : std::string_view(languages);
}

// The machine's local date as YYYYMMDD; 0 where the system cannot tell.
inline int32_t localDate() {
  const std::time_t now = std::time(nullptr);
  const std::tm* const local = std::localtime(&now);
  if (local == nullptr) return 0;
  return (local->tm_year + 1900) * 10000 + (local->tm_mon + 1) * 100 + local->tm_mday;
}

}  // namespace platform
