// lottery-draws' files on Windows, through the wide-character calls: regular
// files only; the output claimed so that lottery-digits, which opens its
// report to write it, is refused while the claim lasts; the new file under a
// short temporary name beside the output, flushed to the disk and then given
// its name by MoveFileExW, without replacing a file unless asked to. Windows
// has no permission bits to keep and no signals: a Ctrl-C or a closed console
// window removes the temporary name instead.
#include "platform/tool_files.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/win32/failure_of.h"
#include "platform/win32/system.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// What the name stands for, from its attributes; a missing name is missing.
FileKind kindOfName(const std::wstring& name, DWORD& error) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  error = 0;
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    error = GetLastError();
    return FileKind::missing;
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return FileKind::symbolicLink;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileKind::directory;
  return FileKind::regular;
}

FileKind kindOfHandle(HANDLE file) {
  switch (GetFileType(file)) {
    case FILE_TYPE_DISK:
      return FileKind::regular;
    case FILE_TYPE_PIPE:
      return FileKind::namedPipe;
    case FILE_TYPE_CHAR:
      return FileKind::characterDevice;
    default:
      return FileKind::other;
  }
}

// The claim handed out last; nameNewFile ends it before replacing the file,
// which Windows does not do to a file open under its name.
HANDLE heldClaim = INVALID_HANDLE_VALUE;

// The new file's temporary name, and its copy for the console's handler.
constexpr size_t kLongestName = 32768;
wchar_t madeName[kLongestName];
wchar_t temporaryName[kLongestName];
volatile LONG named = 0;
bool handlerSet = false;

// Ctrl-C, Ctrl-Break, a closed console window, a logoff: the temporary name
// goes (the file itself once the process has ended), then the process ends
// as it would have.
BOOL WINAPI removeTemporary(DWORD) {
  if (InterlockedExchange(&named, 0) != 0) DeleteFileW(temporaryName);
  return FALSE;
}

void keepName(const wchar_t* name) {
  InterlockedExchange(&named, 0);
  if (name == nullptr) {
    temporaryName[0] = L'\0';
    return;
  }
  wcsncpy(temporaryName, name, kLongestName - 1);
  temporaryName[kLongestName - 1] = L'\0';
  InterlockedExchange(&named, 1);
}

unsigned nameSerial() {
  static unsigned counter = 0;
  return static_cast<unsigned>(GetCurrentProcessId()) * 2654435761u + ++counter * 40503u +
         static_cast<unsigned>(GetTickCount());
}

}  // namespace

ReadingFile openRegularForReading(const char* name) {
  const std::wstring wide = systemPathOf(name);
  // Shared as lottery-digits shares its draws: others may read and write.
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Refused for rights, a folder is still no file: said so.
    DWORD ignored;
    const FileKind kind = kindOfName(wide, ignored);
    if (kind != FileKind::missing && kind != FileKind::regular) return {nullptr, kind, 0};
    return {nullptr, FileKind::missing, errnoOf(error)};
  }
  const FileKind kind = kindOfHandle(file);
  if (kind != FileKind::regular) {
    CloseHandle(file);
    return {nullptr, kind, 0};
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(file);
    return {nullptr, FileKind::regular, EMFILE};
  }
  std::FILE* stream = _fdopen(descriptor, "rb");
  if (stream == nullptr) {
    const int error = errno;
    _close(descriptor);
    return {nullptr, FileKind::regular, error};
  }
  return {stream, FileKind::regular, 0};
}

OutputClaim claimOutput(const char* name) {
  const std::wstring wide = systemPathOf(name);
  DWORD error = 0;
  const FileKind kind = kindOfName(wide, error);
  if (kind == FileKind::missing) {
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return {kNoHandle, FileKind::missing, false, 0, 0};
    }
    return {kNoHandle, FileKind::other, false, 0, errnoOf(error)};
  }
  if (kind != FileKind::regular) return {kNoHandle, kind, false, 0, 0};
  // Read access shared with readers alone: lottery-digits, which opens its
  // report to write it, is refused, and a program that has the file open to
  // write it refuses this open (in use). The deleting is shared, so that the
  // new file can take the name. The right to delete is asked too: the
  // replacing needs it, and a viewer that holds the file without sharing its
  // deletion refuses it now (in use), not once the new file is written. Where
  // the user may not delete the file at all, the claim is made without it, and
  // the replacing says so.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
    file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  }
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD failure = GetLastError();
    if (failure == ERROR_SHARING_VIOLATION || failure == ERROR_LOCK_VIOLATION) {
      return {kNoHandle, FileKind::regular, true, 0, 0};
    }
    return {kNoHandle, FileKind::regular, false, 0, errnoOf(failure)};
  }
  const FileKind opened = kindOfHandle(file);
  if (opened != FileKind::regular) {
    CloseHandle(file);
    return {kNoHandle, opened, false, 0, 0};
  }
  heldClaim = file;
  return {handleOf(file), FileKind::regular, false, 0, 0};
}

void closeClaim(OutputClaim& claim) {
  if (claim.handle == kNoHandle) return;
  const HANDLE file = systemHandle(claim.handle);
  // Ended already by the naming of the new file.
  if (file == heldClaim) {
    CloseHandle(file);
    heldClaim = INVALID_HANDLE_VALUE;
  }
  claim.handle = kNoHandle;
}

NewFile createNewFile(const char* directory) {
  if (!handlerSet) handlerSet = SetConsoleCtrlHandler(removeTemporary, TRUE) != 0;
  const std::wstring folder = systemPathOf(directory);
  if (folder.size() + 32 >= kLongestName) return {kNoHandle, ENAMETOOLONG};
  // One separator before the name: the long form of a path takes none twice.
  const wchar_t* separator = !folder.empty() && (folder.back() == L'\\' || folder.back() == L'/') ? L"" : L"\\";
  for (int attempt = 0; attempt < 100; ++attempt) {
    swprintf(madeName, kLongestName, L"%ls%ls.draws-%08x.tmp", folder.c_str(), separator, nameSerial());
    // Named for the handler before it exists: removing a name not yet made is
    // harmless, leaving one made is not. CREATE_NEW: made here or not at all.
    // Deleting is shared, so that the file can be given its name while open.
    // Hidden, as a dot does not hide a name on Windows: what a killed run
    // leaves is out of the user's sight; the naming shows the file.
    keepName(madeName);
    const HANDLE file = CreateFileW(madeName, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file != INVALID_HANDLE_VALUE) return {handleOf(file), 0};
    const DWORD error = GetLastError();
    keepName(nullptr);
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      madeName[0] = L'\0';
      return {kNoHandle, errnoOf(error)};
    }
  }
  madeName[0] = L'\0';
  return {kNoHandle, EEXIST};
}

int writeNewFile(const NewFile& file, const void* bytes, size_t size) {
  const auto* at = static_cast<const char*>(bytes);
  while (size > 0) {
    const DWORD piece = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD put = 0;
    if (!WriteFile(systemHandle(file.handle), at, piece, &put, nullptr)) return errnoOf(GetLastError());
    if (put == 0) return ENOSPC;
    at += put;
    size -= put;
  }
  return 0;
}

// Windows keeps no permission bits; a read-only file stays one by its
// attribute, which the replace keeps with the name.
int setNewFileMode(const NewFile&, uint32_t) { return 0; }

int storeNewFile(const NewFile& file) {
  if (FlushFileBuffers(systemHandle(file.handle))) return 0;
  const DWORD error = GetLastError();
  // A device that keeps nothing to flush is no failure.
  return error == ERROR_INVALID_FUNCTION ? 0 : errnoOf(error);
}

NamingResult nameNewFile(NewFile& file, const char* target, bool replace) {
  // A file open under its name cannot be replaced on Windows: the claim ends
  // here, in the moment before its file is replaced.
  if (replace && heldClaim != INVALID_HANDLE_VALUE) {
    CloseHandle(heldClaim);
    heldClaim = INVALID_HANDLE_VALUE;
  }
  // The whole file is shown under its name: no longer hidden.
  FILE_BASIC_INFO shown = {};
  shown.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  if (!SetFileInformationByHandle(systemHandle(file.handle), FileBasicInfo, &shown, sizeof shown)) {
    const DWORD error = GetLastError();
    abandonNewFile(file);
    return {Naming::failed, errnoOf(error)};
  }
  // Write-through: the call returns once the new name is on the disk. Without
  // the replace flag the system refuses a name that a file has.
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExW(madeName, systemPathOf(target).c_str(), flags)) {
    keepName(nullptr);
    madeName[0] = L'\0';
    const bool closed = CloseHandle(systemHandle(file.handle)) != 0;
    const DWORD error = closed ? 0 : GetLastError();
    file.handle = kNoHandle;
    return {Naming::named, closed ? 0 : errnoOf(error)};
  }
  const DWORD error = GetLastError();
  abandonNewFile(file);
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return {Naming::exists, 0};
  return {Naming::failed, errnoOf(error)};
}

void abandonNewFile(NewFile& file) {
  if (file.handle != kNoHandle) CloseHandle(systemHandle(file.handle));
  file.handle = kNoHandle;
  if (madeName[0] != L'\0') DeleteFileW(madeName);
  madeName[0] = L'\0';
  keepName(nullptr);
}

void fillStandardHandles() {
  // Opened for reading only, the null device gives the end of the input at
  // once and refuses a write, as the missing handle would have.
  constexpr DWORD kStandard[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (const DWORD which : kStandard) {
    const HANDLE current = GetStdHandle(which);
    if (current != nullptr && current != INVALID_HANDLE_VALUE) continue;
    const HANDLE none = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (none != INVALID_HANDLE_VALUE) SetStdHandle(which, none);
  }
}

// A write to a pipe without a reader, or beyond a limit, fails as a write:
// there is no signal to set aside.
void ignoreWriteSignals() {}

}  // namespace platform
