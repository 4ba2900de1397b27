// Files by name for lottery-draws, which reads and writes them through the C
// library's streams: the names are UTF-8 (on Windows they reach the system's
// wide-character calls, so that a name in Cyrillic letters is the file the
// user typed), and a failure comes back as an errno value, whose words the
// messages show.
#pragma once

#include <cstddef>
#include <cstdio>

namespace platform {

// Opens a file as a C stream in a binary mode ("rb", "wb"): the bytes as they
// are, no line end made two on any system. nullptr with errno set on failure.
std::FILE* openStream(const char* name, const char* mode);

// Creates a new file for writing, never an existing one (errno EEXIST then).
std::FILE* createNewStream(const char* name);

// A new file of no name, for writing and reading back, in the system's folder
// for temporary files (TMPDIR, else /tmp; on Windows the folder GetTempPathW
// names, never a drive's root), gone when it is closed. nullptr with errno
// set on failure.
std::FILE* openScratchStream();

// Removes a file; nothing is said when it cannot be.
void removeFile(const char* name);

// Whether something has the name (a file, a directory, a device).
bool nameExists(const char* name);

// Whether both names lead to one file (one of them a link to the other, say);
// false when either is not there.
bool sameFile(const char* one, const char* other);

// Where the last part of a path (the file's own name) starts: after the last
// separator of folders, 0 when there is none.
size_t fileNameStart(const char* path);

}  // namespace platform
