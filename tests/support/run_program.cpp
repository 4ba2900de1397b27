#include "tests/support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <iconv.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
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

void ScratchDir::writeFiles(const std::string& draws, const std::string& report) const {
  write("Tyraji.txt", draws);
  write("Rezult.txt", report);
}

std::string ScratchDir::read(const std::string& name) const {
  // A test that took the file's rights away still reads what it holds: without
  // root, only its owner's read right makes that possible.
  if (isRegularFile(name) && access(file(name).c_str(), R_OK) != 0) {
    std::error_code ignored;
    std::filesystem::permissions(file(name), std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

bool ScratchDir::exists(const std::string& name) const {
  struct stat info;
  return lstat(file(name).c_str(), &info) == 0;
}

bool ScratchDir::isRegularFile(const std::string& name) const {
  struct stat info;
  return lstat(file(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string programPath() { return LOTTERY_PROGRAM; }

std::string exampleFile(const std::string& name) {
  std::ifstream in(std::string(LOTTERY_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

namespace {

// Only root has to become another user for file permissions to bind it.
bool mustSwitchUser() { return geteuid() == 0; }

// A pseudo-terminal standing in for the two ends of the standard input and
// output pipes: the child's ends are the terminal, the parent's the master.
void openTerminal(int inEnds[2], int outEnds[2]) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) throw std::runtime_error("no pseudo-terminal");
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  if (terminal < 0) throw std::runtime_error("pseudo-terminal cannot be opened");
  // Output processing off, so the program's bytes reach the screen unchanged; the
  // line editing and the echo stay as a terminal has them.
  termios settings;
  tcgetattr(terminal, &settings);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tcsetattr(terminal, TCSANOW, &settings);
  inEnds[0] = terminal;
  inEnds[1] = dup(master);
  outEnds[0] = master;
  outEnds[1] = dup(terminal);
}

// On a terminal the child is the session's leader, as a shell is: it runs the
// routine in a child of its own and, once that has ended, takes what is still
// there to be read on the terminal (to the leftover pipe) and ends as the
// routine's process ended.
[[noreturn]] void leadTheSession(const int leftoverPipe[2], const std::function<void()>& inChild) {
  close(leftoverPipe[0]);
  const pid_t run = fork();
  if (run == 0) {
    close(leftoverPipe[1]);
    inChild();
    _exit(kRoutineReturned);
  }
  int status = 0;
  while (waitpid(run, &status, 0) < 0 && errno == EINTR) {
  }
  fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
  char chunk[4096];
  for (ssize_t got; (got = read(0, chunk, sizeof chunk)) > 0;) {
    (void)!write(leftoverPipe[1], chunk, static_cast<size_t>(got));
  }
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    kill(getpid(), WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 255);
}

// Forks a child set up by the options and runs inChild in it; collects its
// bytes and its end. The one place where the tests make a child and serve its
// standard handles.
RunResult runForked(const std::string* directory, const RunOptions& options,
                    const std::function<void()>& inChild) {
  int inPipe[2], outPipe[2], errPipe[2];
  if (options.onTerminal) {
    openTerminal(inPipe, outPipe);
  } else if (pipe(inPipe) != 0 || pipe(outPipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  int leftoverPipe[2] = {-1, -1};
  if (pipe(errPipe) != 0 || (options.onTerminal && pipe(leftoverPipe) != 0)) throw std::runtime_error("pipe failed");
  std::fflush(stdout);
  std::fflush(stderr);

  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (directory != nullptr && chdir(directory->c_str()) != 0) _exit(200);
    if (options.onTerminal) {
      // The terminal becomes the child's controlling terminal, as at a login.
      setsid();
      ioctl(inPipe[0], TIOCSCTTY, 0);
    }
    dup2(inPipe[0], 0);
    if (options.stdoutToDevFull) {
      int full = open("/dev/full", O_WRONLY);
      dup2(full, 1);
    } else {
      dup2(outPipe[1], 1);
    }
    dup2(errPipe[1], 2);
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    // The signals as a shell starts a program: none ignored, none held,
    // whatever the test runner was started with.
    for (int number = 1; number < NSIG; ++number) signal(number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (options.fileSizeLimit >= 0) {
      struct rlimit limit = {static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.openFilesLimit >= 0) {
      struct rlimit limit = {static_cast<rlim_t>(options.openFilesLimit), static_cast<rlim_t>(options.openFilesLimit)};
      setrlimit(RLIMIT_NOFILE, &limit);
    }
    signal(SIGPIPE, SIG_DFL);
    if (options.onTerminal) leadTheSession(leftoverPipe, inChild);
    inChild();
    _exit(kRoutineReturned);
  }
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  if (options.onTerminal) close(leftoverPipe[1]);
  signal(SIGPIPE, SIG_IGN);
  int inFd = inPipe[1];
  int outFd = outPipe[0];
  int errFd = errPipe[0];
  if (options.closeStdoutReader) {
    close(outFd);
    outFd = -1;
  }
  // The ends are served together, so that neither side waits on a full pipe, and
  // a child that hangs is killed at the deadline.
  fcntl(inFd, F_SETFL, O_NONBLOCK);
  RunResult result;
  long bytesSeen = 0;
  size_t inputDone = 0;
  bool killed = false;
  const auto closeInput = [&] {
    if (inFd >= 0) close(inFd);
    inFd = -1;
  };
  if (options.input.empty() && options.stdoutBytesBeforeClose < 0) closeInput();
  const auto started = std::chrono::steady_clock::now();
  const auto deadline = started + std::chrono::seconds(options.timeoutSeconds);
  const auto signalDue = started + options.signalAfter;
  bool signalSent = options.signalNumber == 0;
  bool besideDone = !options.whileRunning;
  while (outFd >= 0 || errFd >= 0) {
    if (!besideDone && (options.inputAfter.empty() || result.out.find(options.inputAfter) != std::string::npos)) {
      besideDone = true;
      options.whileRunning();
    }
    const bool inputDue = inFd >= 0 && (options.stdoutBytesBeforeClose < 0 || outFd < 0) &&
                          (options.inputAfter.empty() || result.out.find(options.inputAfter) != std::string::npos);
    struct pollfd ends[3];
    int count = 0;
    if (inputDue) ends[count++] = {inFd, POLLOUT, 0};
    if (outFd >= 0) ends[count++] = {outFd, POLLIN, 0};
    if (errFd >= 0) ends[count++] = {errFd, POLLIN, 0};
    // A slice of 100 ms, shorter where the signal is due sooner.
    auto slice = std::chrono::microseconds(100000);
    if (!signalSent) {
      slice = std::max(std::chrono::microseconds(0),
                       std::min(slice, std::chrono::duration_cast<std::chrono::microseconds>(
                                           signalDue - std::chrono::steady_clock::now())));
    }
    const struct timespec wait = {0, static_cast<long>(slice.count()) * 1000};
    const int ready = ppoll(ends, static_cast<nfds_t>(count), &wait, nullptr);
    if (ready < 0 && errno != EINTR) break;
    if (!signalSent && std::chrono::steady_clock::now() >= signalDue) {
      // The child is not waited for before the loop ends: one that has ended
      // already is still there to be signalled, and nothing else has its number.
      kill(child, options.signalNumber);
      signalSent = true;
    }
    if (!killed && std::chrono::steady_clock::now() >= deadline) {
      // On a terminal the child leads a process group of its own: all of it goes.
      kill(options.onTerminal ? -child : child, SIGKILL);
      killed = true;
    }
    if (ready <= 0) continue;
    for (int at = 0; at < count; ++at) {
      if (ends[at].revents == 0) continue;
      const int fd = ends[at].fd;
      if (fd == inFd) {
        const ssize_t put =
            write(inFd, options.input.data() + inputDone, options.input.size() - inputDone);
        if (put > 0) inputDone += static_cast<size_t>(put);
        if (put < 0 && errno != EAGAIN && errno != EINTR) inputDone = options.input.size();
        if (inputDone >= options.input.size()) closeInput();
        continue;
      }
      char chunk[65536];
      const ssize_t got = read(fd, chunk, sizeof chunk);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      // A terminal whose program has ended and that has no other user fails to read.
      if (got <= 0) {
        close(fd);
        (fd == outFd ? outFd : errFd) = -1;
        continue;
      }
      if (fd == errFd) {
        result.err.append(chunk, static_cast<size_t>(got));
        continue;
      }
      for (ssize_t byte = 0; byte < got && outFd >= 0; ++byte) {
        result.out += chunk[byte];
        if (++bytesSeen == options.stdoutBytesBeforeClose) {
          close(outFd);
          outFd = -1;
        }
      }
    }
  }
  closeInput();
  if (options.onTerminal) {
    char chunk[4096];
    for (ssize_t got; (got = read(leftoverPipe[0], chunk, sizeof chunk)) > 0;) {
      result.leftover.append(chunk, static_cast<size_t>(got));
    }
    close(leftoverPipe[0]);
  }
  int status = 0;
  struct rusage usage = {};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  result.maxResidentKb = usage.ru_maxrss;
  return result;
}

}  // namespace

RunResult runProgram(const ScratchDir& dir, const RunOptions& options) {
  // Everything the child needs is made before the fork.
  std::vector<std::string> words = options.wrapper;
  if (options.unprivileged && mustSwitchUser()) {
    std::vector<std::string> drop = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    words.insert(words.begin(), drop.begin(), drop.end());
  }
  words.push_back(options.program.empty() ? programPath() : options.program);
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The test's environment, with the variables the options name replaced.
  std::vector<std::string> variables = options.environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string name = std::string(*variable).substr(0, std::string(*variable).find('=') + 1);
    bool replaced = false;
    for (const std::string& given : options.environment) replaced = replaced || given.rfind(name, 0) == 0;
    if (!replaced) variables.push_back(*variable);
  }
  std::vector<char*> envp;
  for (auto& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  return runForked(&dir.path, options, [&argv, &envp] {
    // The program starts with its three standard handles alone, whatever the
    // test runner has left open.
    close_range(3, ~0U, 0);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(201);
  });
}

RunResult runInChild(const std::function<void()>& routine, const RunOptions& options, const ScratchDir* dir) {
  return runForked(dir == nullptr ? nullptr : &dir->path, options, [&] {
    if (options.unprivileged && mustSwitchUser()) {
      if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(202);
    }
    routine();
  });
}

namespace {

std::string missingCommand(const char* command, const char* package) {
  if (std::system(("command -v " + std::string(command) + " > /dev/null 2>&1").c_str()) == 0) return "";
  return std::string(command) + " is not installed (Debian package " + package + ")";
}

// A probe run of /bin/true as a test would make it; "" when it ends normally.
std::string probeFails(RunOptions options, const std::string& problem) {
  ScratchDir probe;
  options.program = "/bin/true";
  const RunResult result = runProgram(probe, options);
  return result.exitCode == 0 ? "" : problem;
}

}  // namespace

std::string missingTracer() {
  static const std::string missing = [] {
    const std::string command = missingCommand("strace", "strace");
    if (!command.empty()) return command;
    RunOptions options;
    options.wrapper = {"strace", "-qq", "-o", "/dev/null"};
    return probeFails(options, "strace is not allowed to trace here");
  }();
  return missing;
}

std::string missingOtherUser() {
  static const std::string missing = [] {
    if (!mustSwitchUser()) return std::string();
    const std::string command = missingCommand("setpriv", "util-linux");
    if (!command.empty()) return "no other user to run as: " + command;
    RunOptions options;
    options.unprivileged = true;
    return probeFails(options, "no other user to run as: root here cannot become nobody (uid 65534)");
  }();
  return missing;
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

std::string utf8Of866(const std::string& bytes) {
  const iconv_t converter = iconv_open("UTF-8", "CP866");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "(no converter from CP866)";
  std::string in = bytes;
  std::string out(bytes.size() * 3, '\0');
  char* from = in.data();
  size_t fromLeft = in.size();
  char* to = out.data();
  size_t toLeft = out.size();
  iconv(converter, &from, &fromLeft, &to, &toLeft);
  iconv_close(converter);
  out.resize(out.size() - toLeft);
  return out;
}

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

std::string rightAligned(long value, size_t width) {
  const std::string digits = std::to_string(value);
  return std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
}

std::string workedExampleDraws() {
  return " 6 45\r\n"
         "   1  051219233841\r\n"
         "   2  031422273045\r\n";
}

}  // namespace testing_support
