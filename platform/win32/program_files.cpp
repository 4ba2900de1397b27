#include "platform/program_files.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <system_error>

#include "platform/win32/system.h"
#include "platform/win32/wide_text.h"

// CommandLineToArgvW lives in shell32, which every Windows has.
#include <shellapi.h>

namespace platform {

char** utf8Arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr || count != argc) {
    if (wide != nullptr) LocalFree(wide);
    return argv;
  }
  // Kept to the end of the process, as argv is.
  char** texts = new char*[static_cast<size_t>(count) + 1];
  for (int at = 0; at < count; ++at) {
    const std::string text = utf8Of(wide[at], std::wcslen(wide[at]));
    texts[at] = new char[text.size() + 1];
    std::memcpy(texts[at], text.c_str(), text.size() + 1);
  }
  texts[count] = nullptr;
  LocalFree(wide);
  return texts;
}

std::filesystem::path programFile(const char* argv0) {
  // The path can be longer than MAX_PATH; the buffer grows until it fits.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) break;
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name);
    }
    name.resize(name.size() * 2);
  }
  std::error_code failed;
  return std::filesystem::absolute(std::filesystem::path(wideOf(argv0)), failed);
}

}  // namespace platform
