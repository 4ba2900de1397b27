#include "platform/named_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::FILE* openStream(const char* name, const char* mode) { return std::fopen(name, mode); }

// "x": created here or not at all, never an existing file reused.
std::FILE* createNewStream(const char* name) { return std::fopen(name, "wbx"); }

int giveName(const char* from, const char* to, bool replace) {
  if (replace) return rename(from, to) == 0 ? 0 : errno;
  // A hard link gives the name only when no file has it, at the moment of linking.
  if (link(from, to) == 0) {
    unlink(from);
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  // A file system without hard links: the check and the rename are then two
  // steps. Something that cannot be asked about is taken as there.
  struct stat status;
  if (lstat(to, &status) == 0 || errno != ENOENT) return EEXIST;
  return rename(from, to) == 0 ? 0 : errno;
}

void removeFile(const char* name) { (void)unlink(name); }

bool nameExists(const char* name) {
  struct stat status;
  return lstat(name, &status) == 0;
}

bool sameFile(const char* one, const char* other) {
  struct stat first;
  struct stat second;
  return stat(one, &first) == 0 && stat(other, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

size_t fileNameStart(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? 0 : static_cast<size_t>(slash - path) + 1;
}

}  // namespace platform
