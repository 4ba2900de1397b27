#include "platform/named_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

std::FILE* openStream(const char* name, const char* mode) { return std::fopen(name, mode); }

// "x": created here or not at all, never an existing file reused.
std::FILE* createNewStream(const char* name) { return std::fopen(name, "wbx"); }

std::FILE* openScratchStream() {
  const char* folder = std::getenv("TMPDIR");
  if (folder == nullptr || *folder == '\0') folder = "/tmp";
  // A file that never has a name where the system allows it; else one named
  // for the moment it takes to remove the name.
  int descriptor = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    std::string name = std::string(folder) + "/.draws-copy-XXXXXX";
    descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    unlink(name.c_str());
  }
  std::FILE* stream = fdopen(descriptor, "w+b");
  if (stream == nullptr) {
    const int error = errno;
    close(descriptor);
    errno = error;
  }
  return stream;
}

// The result is dropped, so a caller does not learn whether the name was there or could be
// removed.
void removeFile(const char* name) { (void)unlink(name); }

// lstat looks at the name itself, so a link whose target is gone still counts. A name that cannot
// be looked up, for whatever reason, gives false.
bool nameExists(const char* name) {
  struct stat status;
  return lstat(name, &status) == 0;
}

// Device and inode together identify a file, so two hard links, or a link and its target, are the
// same. If either name leads nowhere the answer is false.
bool sameFile(const char* one, const char* other) {
  struct stat first;
  struct stat second;
  return stat(one, &first) == 0 && stat(other, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// "dir/a.txt" gives 4 and a bare name 0; a path ending in a slash gives its own length, an empty
// name.
size_t fileNameStart(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? 0 : static_cast<size_t>(slash - path) + 1;
}

}  // namespace platform
