// Our thin layer over the operating system: files, the console and the end of
// the process. Nothing above this header sees a system header or an errno; every
// failure arrives as one of the few classes the record services tell apart.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

using Handle = int32_t;

constexpr Handle kStandardInput = 0;
constexpr Handle kStandardOutput = 1;
constexpr Handle kStandardError = 2;
constexpr Handle kNoHandle = -1;

enum class Failure : uint8_t {
  none,
  notFound,          // the file or a directory of its path does not exist
  accessDenied,      // refused for lack of rights (also a write to a read-only handle)
  tooManyOpenFiles,  // the process or the system has no handle left
  invalidAccess,     // the kind of access asked for cannot be had (a directory, say)
  diskFull,          // nothing more can be stored (also a size limit or a quota)
  other,             // any other failure the system reports
};

enum class Access : uint8_t { readWrite, readOnly, writeOnly };

struct OpenResult {
  Handle handle;
  Failure failure;
};

struct ReadResult {
  int32_t count;  // bytes delivered; 0 at the end of the input
  Failure failure;
};

// Called once before anything else: a vanished reader or a size limit must come
// back as a failed write, never as a signal that kills the process.
void startProcess();

// Opens an existing file by its NUL-terminated name; never creates or empties it.
OpenResult openExisting(const char* name, Access access);

// Reads up to size bytes at the file position.
ReadResult readBytes(Handle handle, uint8_t* bytes, int32_t size);

// Reads one typed line from a terminal: at most capacity bytes, the line ending in
// CR LF; a line that does not fit comes as its first capacity bytes with no line
// end. Count 0 is the end of the input (Ctrl-D on an empty line).
ReadResult readTypedLine(Handle handle, uint8_t* bytes, int32_t capacity);

// Writes all size bytes, continuing short writes, or reports why it could not.
Failure writeBytes(Handle handle, const uint8_t* bytes, int32_t size);

Failure seekTo(Handle handle, int32_t position);
// Cuts or extends a file to the length; a device or a pipe, which has no
// length, is left as it is without a failure.
Failure setLength(Handle handle, int32_t length);
Failure closeHandle(Handle handle);

// True when the handle is a character device (a terminal).
bool isCharacterDevice(Handle handle);

// Memory for unit records and buffers; nullptr when none can be had.
void* allocateMemory(size_t size);
void releaseMemory(void* memory);

// Ends the process at once with the exit code; runs no handlers.
[[noreturn]] void endProcess(int32_t code);

}  // namespace platform
