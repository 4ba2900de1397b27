/*
 * Passes the arguments through unchanged and finds the path of the running program.
 */
#include "platform/program_files.h"

#include <system_error>

namespace platform {

char** utf8Arguments(int, char** argv) { return argv; }

std::filesystem::path programFile(const char* argv0) {
  std::error_code failed;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  // Without a readable /proc the name the program was started by is taken relative to the current
  // directory; PATH is not searched.
  if (failed) self = std::filesystem::absolute(argv0, failed);
  return self;
}

}  // namespace platform
