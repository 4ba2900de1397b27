// Files on Windows: opened only when they exist, read and written untranslated
// with the system's own calls; no C runtime stream stands between. Names are
// UTF-8 and reach the wide-character calls.
#include "platform/win32/files.h"

#include "platform/platform.h"
#include "platform/win32/console.h"
#include "platform/win32/failure_of.h"
#include "platform/win32/system.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

DWORD desiredAccess(Access access) {
  switch (access) {
    case Access::readWrite:
      return GENERIC_READ | GENERIC_WRITE;
    case Access::readOnly:
      return GENERIC_READ;
    case Access::writeOnly:
      return GENERIC_WRITE;
  }
  return GENERIC_READ;
}

// What others may do with the file while it is open. A file that is only read
// may be read and written by others (a run can read draws that an editor holds
// open, as long as the editor shares them). A file that is written may still be
// read (a viewer can open the report while a run is under way) but not written
// by anyone else: a second run, or this run's own draws file under the report's
// name (a hard link), is refused with a sharing violation before anything is
// cut. Deleting is never shared, so that a file cannot vanish under an open unit.
DWORD shareMode(Sharing sharing) {
  return sharing == Sharing::alone ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
}

bool isDirectory(const char* name) {
  const DWORD attributes = GetFileAttributesW(wideOf(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

OpenResult openExisting(const char* name, Access access, Sharing sharing) {
  // OPEN_EXISTING: the file must be there, and it keeps its content.
  const HANDLE file = CreateFileW(wideOf(name).c_str(), desiredAccess(access), shareMode(sharing), nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // The system refuses a directory as access denied, which would send the
    // user to look at rights; a directory is no file, whatever the rights.
    if (error == ERROR_ACCESS_DENIED && isDirectory(name)) return {kNoHandle, Failure::invalidAccess};
    return {kNoHandle, failureOf(error)};
  }
  // A pipe has no content to keep: a report written into it is gone, and draws
  // read from it wait for whoever writes. A device (the null device) is taken
  // as it is.
  if (GetFileType(file) == FILE_TYPE_PIPE) {
    CloseHandle(file);
    return {kNoHandle, Failure::invalidAccess};
  }
  const Handle handle = handleOf(file);
  if (handle <= kStandardError || systemHandle(handle) != file) {
    // A handle that does not fit our handles cannot be used; the system has
    // none left that can.
    CloseHandle(file);
    return {kNoHandle, Failure::tooManyOpenFiles};
  }
  return {handle, Failure::none};
}

ReadResult readBytes(Handle handle, uint8_t* bytes, int32_t size) {
  if (size <= 0) return {0, Failure::none};
  DWORD got = 0;
  if (ReadFile(systemHandle(handle), bytes, static_cast<DWORD>(size), &got, nullptr)) {
    return {static_cast<int32_t>(got), Failure::none};
  }
  const DWORD error = GetLastError();
  // A pipe whose writer has gone, like a file read to its end, has no more bytes
  // to give: that is the end of the input, not a failure.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {0, Failure::none};
  return {0, failureOf(error)};
}

Failure writeAll(Handle handle, const uint8_t* bytes, int32_t size) {
  const HANDLE target = systemHandle(handle);
  int32_t done = 0;
  while (done < size) {
    DWORD put = 0;
    if (!WriteFile(target, bytes + done, static_cast<DWORD>(size - done), &put, nullptr)) {
      return failureOf(GetLastError());
    }
    if (put > 0) {
      done += static_cast<int32_t>(put);
    } else if (GetFileType(target) == FILE_TYPE_PIPE) {
      // A pipe set not to wait takes nothing while it is full; it has no event
      // to wait for, so the reader is given a moment.
      Sleep(1);
    } else {
      // Nothing stored and no reason given: there is no room.
      return Failure::diskFull;
    }
  }
  return Failure::none;
}

Failure writeBytes(Handle handle, const uint8_t* bytes, int32_t size) {
  if (handle == kStandardOutput && isConsole(systemHandle(handle))) return writeAsCharacters(handle, bytes, size);
  return writeAll(handle, bytes, size);
}

Failure seekTo(Handle handle, int32_t position) {
  LARGE_INTEGER distance;
  distance.QuadPart = position;
  if (!SetFilePointerEx(systemHandle(handle), distance, nullptr, FILE_BEGIN)) return failureOf(GetLastError());
  return Failure::none;
}

Failure setLength(Handle handle, int32_t length) {
  const HANDLE file = systemHandle(handle);
  // A device or a pipe holds no old content and has no length to set.
  if (GetFileType(file) != FILE_TYPE_DISK) return Failure::none;
  // Set directly, so that the file position stays where it is.
  FILE_END_OF_FILE_INFO end;
  end.EndOfFile.QuadPart = length;
  if (!SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end)) return failureOf(GetLastError());
  return Failure::none;
}

Failure closeHandle(Handle handle) {
  if (!CloseHandle(systemHandle(handle))) return failureOf(GetLastError());
  return Failure::none;
}

Failure storeOnDevice(const char* name) {
  // A directory's entries are stored by the system as they change.
  if (isDirectory(name)) return Failure::none;
  const HANDLE file = CreateFileW(wideOf(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return failureOf(GetLastError());
  const bool stored = FlushFileBuffers(file) != 0;
  const DWORD error = stored ? 0 : GetLastError();
  CloseHandle(file);
  return stored ? Failure::none : failureOf(error);
}

}  // namespace platform
