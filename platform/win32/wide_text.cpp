#include "platform/win32/wide_text.h"

#include <cstring>

#include "platform/win32/system.h"

namespace platform {

namespace {

std::wstring wideIn(UINT codePage, DWORD flags, const char* text, int size) {
  // With an explicit size the system adds no terminator to the count, so the string holds the text
  // alone.
  const int count = MultiByteToWideChar(codePage, flags, text, size, nullptr, 0);
  if (count <= 0) return {};
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(codePage, flags, text, size, wide.data(), count);
  return wide;
}

}  // namespace

std::wstring wideOf(const char* text) { return wideOf(text, std::strlen(text)); }

std::wstring wideOf(const char* text, size_t size) {
  if (size == 0) return {};
  std::wstring wide = wideIn(CP_UTF8, MB_ERR_INVALID_CHARS, text, static_cast<int>(size));
  // Size 0 has already returned, so empty means a failed conversion here: one invalid byte sends
  // the whole text to the ANSI code page.
  if (wide.empty()) wide = wideIn(CP_ACP, 0, text, static_cast<int>(size));
  return wide;
}

std::wstring systemPathOf(const char* name) {
  std::wstring wide = wideOf(name);
  // Shorter than a folder's limit, less the 12 characters of a name in it.
  constexpr size_t kClassicLimit = 248 - 12;
  if (wide.size() < kClassicLimit || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
  // The long form takes the path as it is: made whole and its separators
  // made backslashes first, by the system's own rules.
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;
  std::wstring full(size, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (written == 0 || written >= size) return wide;
  full.resize(written);
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share\...
  return L"\\\\?\\" + full;
}

std::string utf8Of(const wchar_t* text, size_t size) {
  if (size == 0) return {};
  const int count =
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(size), nullptr, 0, nullptr, nullptr);
  if (count <= 0) return {};
  std::string utf8(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(size), utf8.data(), count, nullptr, nullptr);
  return utf8;
}

}  // namespace platform
