// Files by name on Windows: through the wide-character calls, and the C
// runtime's streams on top of the handles they give.
#include "platform/named_files.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstring>

#include "platform/win32/failure_of.h"
#include "platform/win32/system.h"
#include "platform/win32/wide_text.h"

namespace platform {

std::FILE* openStream(const char* name, const char* mode) {
  return _wfopen(systemPathOf(name).c_str(), wideOf(mode).c_str());
}

namespace {

// A C stream on top of a handle the wide-character calls opened; the handle
// closed where no stream can be made of it.
std::FILE* streamOf(HANDLE file, int access, const char* mode) {
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY | access);
  if (descriptor < 0) {
    CloseHandle(file);
    errno = EMFILE;
    return nullptr;
  }
  std::FILE* stream = _fdopen(descriptor, mode);
  if (stream == nullptr) _close(descriptor);
  return stream;
}

}  // namespace

std::FILE* createNewStream(const char* name) {
  // CREATE_NEW: created here or not at all. Others may read it meanwhile;
  // nobody else writes it, and it can be given its name while open.
  const HANDLE file = CreateFileW(systemPathOf(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    errno = errnoOf(GetLastError());
    return nullptr;
  }
  return streamOf(file, _O_WRONLY, "wb");
}

std::FILE* openScratchStream() {
  // The folder of temporary files the system names for the user (TMP, TEMP,
  // the profile's own), never the root of the drive the program runs from.
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  wchar_t name[MAX_PATH + 1];
  if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"drw", 0, name) == 0) {
    errno = errnoOf(GetLastError());
    return nullptr;
  }
  // Gone when the last handle closes, whatever ends the program.
  const HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    errno = errnoOf(GetLastError());
    DeleteFileW(name);
    return nullptr;
  }
  return streamOf(file, _O_RDWR, "w+b");
}

void removeFile(const char* name) { (void)DeleteFileW(systemPathOf(name).c_str()); }

bool nameExists(const char* name) {
  return GetFileAttributesW(systemPathOf(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool sameFile(const char* one, const char* other) {
  // A file is known by its volume and its index on the volume, whatever its names.
  BY_HANDLE_FILE_INFORMATION files[2];
  const char* names[2] = {one, other};
  for (int at = 0; at < 2; ++at) {
    constexpr DWORD kAnySharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE file = CreateFileW(systemPathOf(names[at]).c_str(), 0, kAnySharing, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(file, &files[at]) != 0;
    CloseHandle(file);
    if (!known) return false;
  }
  return files[0].dwVolumeSerialNumber == files[1].dwVolumeSerialNumber &&
         files[0].nFileIndexHigh == files[1].nFileIndexHigh && files[0].nFileIndexLow == files[1].nFileIndexLow;
}

size_t fileNameStart(const char* path) {
  // Both slashes part folders on Windows, and a drive's colon ends its name.
  size_t start = 0;
  for (size_t at = 0; path[at] != '\0'; ++at) {
    if (path[at] == '/' || path[at] == '\\' || (at == 1 && path[at] == ':')) start = at + 1;
  }
  return start;
}

}  // namespace platform
