// Files as lottery-draws reads and writes them: only regular files, never a
// device, a pipe or a file another program holds; a new file that has no name
// until it is whole, and nothing of it left behind by a signal. lottery-digits
// does not use these calls; its files go through platform.h.
//
// Failures come back as the system's error numbers of the C library (ENOENT,
// EACCES, ENOSPC...), which the tool shows with std::strerror in the user's
// language; zero is no failure.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/platform.h"

namespace platform {

// What a name stands for, so that a refusal can say it.
enum class FileKind : uint8_t {
  missing,          // no file of that name
  regular,          // a file with content: the only kind read or replaced
  directory,
  namedPipe,
  socket,
  characterDevice,  // a terminal, /dev/null, /dev/zero...
  blockDevice,      // a disk
  symbolicLink,     // only where links are not followed
  other,
};

struct ReadingFile {
  std::FILE* file;  // nullptr unless the name is a regular file (links followed)
  FileKind kind;    // what the name is, when it was opened and looked at
  int error;        // why it could not be opened or looked at; 0 otherwise
};

// Opens an existing file for reading. The open does not wait (a named pipe
// without a writer would hold it for ever), the kind is asked of the opened
// file itself, and only a regular file is handed on, as a stream that blocks
// as usual. Anything else comes back with its kind and no stream.
ReadingFile openRegularForReading(const char* name);

// The reading and writing of a stream that openRegularForReading,
// createNewStream or openScratchStream opened, or of the standard input, the
// same on every system: the C library's streams, in binary mode everywhere
// (startTextStreams), carry the bytes as they are. A call that fails leaves
// errno saying why.
struct StreamRead {
  size_t count;  // bytes delivered; 0 at the end or on a failure
  int error;     // why the read failed; 0 otherwise
};
inline StreamRead readStream(std::FILE* stream, void* bytes, size_t size) {
  const size_t count = std::fread(bytes, 1, size, stream);
  return {count, count == 0 && std::ferror(stream) ? errno : 0};
}
// Writes all size bytes to a stream; 0, or why it could not.
inline int writeStream(std::FILE* stream, const void* bytes, size_t size) {
  return std::fwrite(bytes, 1, size, stream) == size ? 0 : errno;
}
// Back to the start of a stream, to read it again (what was written to it
// first goes out); false where it has no start to go back to (a pipe).
inline bool rewindStream(std::FILE* stream) { return std::fseek(stream, 0, SEEK_SET) == 0; }
// Whether the stream can be read again: a pipe cannot.
inline bool canRewind(std::FILE* stream) { return std::fseek(stream, 0, SEEK_CUR) == 0; }
// Where the stream stands, in bytes from its start: after a read to the end,
// the size of what it held. -1 where a stream (a pipe) cannot tell.
inline long streamPosition(std::FILE* stream) { return std::ftell(stream); }
// The size of a stream that can be read again, in bytes, the stream left at
// its start; -1 where it cannot tell.
inline long streamSize(std::FILE* stream) {
  if (std::fseek(stream, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(stream);
  return std::fseek(stream, 0, SEEK_SET) == 0 ? size : -1;
}
// Closes a stream; whether all that was written to it got out.
inline bool closeStream(std::FILE* stream) { return std::fclose(stream) == 0; }

struct OutputClaim {
  Handle handle;  // kNoHandle unless a regular file is claimed
  FileKind kind;  // missing when there is nothing at the name yet
  bool inUse;     // another program holds the file (lottery-digits its report)
  uint32_t mode;  // the claimed file's permission bits, for its successor
  int error;
};

// Looks at the output's name without following a link (a link is reported as
// such and never claimed) and, where a regular file stands there, claims it
// with the same non-waiting exclusive lock that lottery-digits takes on its
// report: the claim fails (inUse) while another program holds it, and blocks
// lottery-digits from taking the file until closeClaim or the end of the process.
OutputClaim claimOutput(const char* name);
void closeClaim(OutputClaim& claim);

// A new file in the output's directory, written in full before it has a name.
// On Linux it has no name at all (O_TMPFILE) and vanishes with the process
// whatever ends it; where the file system has no such files it takes a short
// hidden temporary name. Only one new file is under way at a time.
struct NewFile {
  Handle handle;  // kNoHandle when it could not be made
  int error;
};

// Makes the new file in the named directory ("." for the current one). From
// here until the file is named or abandoned, SIGINT, SIGQUIT, SIGTERM, SIGHUP,
// SIGUSR1, SIGUSR2 and SIGALRM remove any temporary name the run has made, and
// the process then ends by the signal; one the process was started to ignore
// (nohup) stays ignored.
NewFile createNewFile(const char* directory);

// Writes all size bytes, continuing short writes.
int writeNewFile(const NewFile& file, const void* bytes, size_t size);

// Gives the new file the permission bits of the file it replaces.
int setNewFileMode(const NewFile& file, uint32_t mode);

// Waits until the content is on the storage device (a file system that keeps
// nothing to store is no failure).
int storeNewFile(const NewFile& file);

enum class Naming : uint8_t { named, exists, failed };

struct NamingResult {
  Naming naming;
  int error;  // with failed
};

// Gives the whole file its name (a path in the directory it was made in) and
// closes it. Without
// replace, the name is taken only when no file has it at that moment (exists
// otherwise, and the new file is abandoned); with replace, the file at the name
// is replaced in one step. On failure the new file is abandoned.
NamingResult nameNewFile(NewFile& file, const char* target, bool replace);

// Closes the new file and removes whatever the run made of it.
void abandonNewFile(NewFile& file);

// A standard handle (0, 1 or 2) the process was started without is filled with
// one that reads as empty and refuses every write: the first file opened must
// not take its place, and what is written there must fail as a write to a
// closed handle does, not vanish. startProcess does it for lottery-digits.
void fillStandardHandles();

// A reader of the standard output that has gone away (`| head`) and a file
// size limit (`ulimit -f`) come back as failed writes (EPIPE, EFBIG), which
// the run reports and ends on, not as signals that end it without a word.
// startProcess does it for lottery-digits; Windows has no such signals.
void ignoreWriteSignals();

}  // namespace platform
