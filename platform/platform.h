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

// Who else may have a file while it is open: other readers (a file that is only
// read), or nobody at all (a file that is written). The rule holds between
// processes and between two opens in one process alike, so that one file under
// two names cannot be both read and written.
enum class Sharing : uint8_t { withReaders, alone };

struct OpenResult {
  Handle handle;
  Failure failure;
};

struct ReadResult {
  int32_t count;  // bytes delivered; 0 at the end of the input
  Failure failure;
};

// Called once before anything else: a vanished reader or a size limit must come
// back as a failed write, never as a signal that kills the process; what the
// console shows is settled here too.
void startProcess();

// Opens an existing file by its NUL-terminated name; never creates or empties it.
// What cannot be read and written as a file (a directory, a named pipe, a
// socket) is refused as invalidAccess; a file that someone else has in a way
// the sharing forbids, as accessDenied. The claim is never waited for, lasts
// until the handle is closed and goes with the process.
OpenResult openExisting(const char* name, Access access, Sharing sharing);

// Reads up to size bytes at the file position.
ReadResult readBytes(Handle handle, uint8_t* bytes, int32_t size);

// Reads one typed line from a terminal: at most capacity bytes, the line ending in
// CR LF; a line that does not fit comes as its first capacity bytes with no line
// end. Count 0 is the end of the input (Ctrl-D on an empty line).
ReadResult readTypedLine(Handle handle, uint8_t* bytes, int32_t capacity);

// Writes all size bytes, continuing short writes, or reports why it could not.
// Standard output on a terminal is for a person: when the terminal shows
// characters the bytes cannot stand for (a UTF-8 locale, a Windows console),
// the code page 866 bytes are written as their characters, each line keeping its
// width. Everything else, standard error included, gets the bytes.
Failure writeBytes(Handle handle, const uint8_t* bytes, int32_t size);

// Writes code page 866 text meant for a person wherever it goes (a usage text,
// say): as the UTF-8 form of its characters under a UTF-8 locale, as characters
// on a Windows console, and as the bytes otherwise.
Failure writeText(Handle handle, const uint8_t* bytes, int32_t size);

Failure seekTo(Handle handle, int32_t position);
// Cuts or extends a file to the length; a device or a pipe, which has no
// length, is left as it is without a failure.
Failure setLength(Handle handle, int32_t length);
Failure closeHandle(Handle handle);

// Waits until what was written to the named file, or the names made or changed
// in the named directory, is on the storage device, so that a power cut after
// it loses neither. A file system that keeps nothing to store (a memory one)
// or cannot be asked is no failure.
Failure storeOnDevice(const char* name);

// True when the handle is a character device (a terminal).
bool isCharacterDevice(Handle handle);

// Memory for unit records and buffers; nullptr when none can be had.
void* allocateMemory(size_t size);
void releaseMemory(void* memory);

// Ends the process at once with the exit code; runs no handlers. Whatever was
// typed on the terminal and not read is discarded first: it was typed for this
// program, and left there it would be taken by the shell as its next command.
[[noreturn]] void endProcess(int32_t code);

}  // namespace platform
