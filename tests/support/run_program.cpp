#include "tests/support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

ScratchDir::ScratchDir() {
  char pattern[] = "/tmp/lottery-digits-XXXXXX";
  char* made = mkdtemp(pattern);
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  path = made;
  chmod(made, 0777);  // an unprivileged run must reach its files
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::permissions(path, std::filesystem::perms::all, ignored);
  std::filesystem::remove_all(path, ignored);
}

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  chmod(file(name).c_str(), 0666);
}

std::string ScratchDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

bool ScratchDir::exists(const std::string& name) const {
  struct stat info;
  return lstat(file(name).c_str(), &info) == 0;
}

std::string programPath() { return LOTTERY_PROGRAM; }

namespace {

// Reads a descriptor to its end.
std::string drain(int fd) {
  std::string all;
  char chunk[65536];
  for (;;) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got > 0) {
      all.append(chunk, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      return all;
    }
  }
}

}  // namespace

namespace {

// Forks a child set up by the options and runs inChild in it; collects its
// bytes and its end.
RunResult runForked(const std::string* directory, const RunOptions& options,
                    const std::function<void()>& inChild) {
  int inPipe[2], outPipe[2], errPipe[2];
  if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  std::fflush(stdout);
  std::fflush(stderr);

  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (directory != nullptr && chdir(directory->c_str()) != 0) _exit(200);
    dup2(inPipe[0], 0);
    if (options.stdoutToDevFull) {
      int full = open("/dev/full", O_WRONLY);
      dup2(full, 1);
    } else {
      dup2(outPipe[1], 1);
    }
    dup2(errPipe[1], 2);
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    if (options.fileSizeLimit >= 0) {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = {static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.openFilesLimit >= 0) {
      struct rlimit limit = {static_cast<rlim_t>(options.openFilesLimit), static_cast<rlim_t>(options.openFilesLimit)};
      setrlimit(RLIMIT_NOFILE, &limit);
    }
    signal(SIGPIPE, SIG_DFL);
    inChild();
    _exit(kRoutineReturned);
  }
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  if (options.closeStdoutReader) close(outPipe[0]);

  // The input is small next to a pipe's capacity; write it all, then close.
  signal(SIGPIPE, SIG_IGN);
  size_t done = 0;
  while (done < options.input.size()) {
    ssize_t put = write(inPipe[1], options.input.data() + done, options.input.size() - done);
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
  close(inPipe[1]);

  RunResult result;
  // Standard error is drained after standard output; the program writes little
  // to it, far below a pipe's capacity.
  if (!options.closeStdoutReader) {
    result.out = drain(outPipe[0]);
    close(outPipe[0]);
  }
  result.err = drain(errPipe[0]);
  close(errPipe[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

}  // namespace

RunResult runProgram(const ScratchDir& dir, const RunOptions& options) {
  // Everything the child needs is made before the fork.
  std::vector<std::string> words = options.wrapper;
  if (options.unprivileged) {
    std::vector<std::string> drop = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    words.insert(words.begin(), drop.begin(), drop.end());
  }
  words.push_back(options.program.empty() ? programPath() : options.program);
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return runForked(&dir.path, options, [&argv] {
    execvp(argv[0], argv.data());
    _exit(201);
  });
}

RunResult runInChild(const std::function<void()>& routine, const RunOptions& options, const ScratchDir* dir) {
  return runForked(dir == nullptr ? nullptr : &dir->path, options, [&] {
    if (options.unprivileged) {
      if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(202);
    }
    routine();
  });
}

namespace {

// Code page 866: 0x80-0xAF are А-Я а-п, 0xE0-0xEF р-я, 0xF0 Ё, 0xF1 ё.
uint32_t decode866(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte <= 0xAF) return 0x410 + (byte - 0x80);
  if (byte >= 0xE0 && byte <= 0xEF) return 0x440 + (byte - 0xE0);
  if (byte == 0xF0) return 0x401;
  if (byte == 0xF1) return 0x451;
  return 0;
}

void appendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string cp866(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    uint32_t code = lead;
    size_t step = 1;
    if (lead >= 0xE0) {
      code = (lead & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F);
      step = 3;
    } else if (lead >= 0xC0) {
      code = (lead & 0x1F) << 6 | (utf8[i + 1] & 0x3F);
      step = 2;
    }
    i += step;
    unsigned char byte = 0;
    if (code < 0x80) {
      byte = static_cast<unsigned char>(code);
    } else if (code >= 0x410 && code <= 0x43F) {
      byte = static_cast<unsigned char>(0x80 + (code - 0x410));
    } else if (code >= 0x440 && code <= 0x44F) {
      byte = static_cast<unsigned char>(0xE0 + (code - 0x440));
    } else if (code == 0x401) {
      byte = 0xF0;
    } else if (code == 0x451) {
      byte = 0xF1;
    } else {
      throw std::runtime_error("no code page 866 byte for a character of the expected text");
    }
    out += static_cast<char>(byte);
  }
  return out;
}

std::string showBytes(const std::string& bytes) {
  std::string out;
  for (unsigned char byte : bytes) {
    if (byte == '\r') {
      out += "<CR>";
    } else if (byte == '\n') {
      out += "<LF>\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", byte);
      out += hex;
    } else if (byte >= 0x80) {
      uint32_t code = decode866(byte);
      if (code == 0) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "<%02X>", byte);
        out += hex;
      } else {
        appendUtf8(out, code);
      }
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

std::string workedExampleDraws() {
  return " 6 45\r\n"
         "   1  051219233841\r\n"
         "   2  031422273045\r\n";
}

}  // namespace testing_support
