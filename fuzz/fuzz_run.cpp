#include "fuzz/fuzz_run.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <csetjmp>
#include <initializer_list>

#include "recio/statements.h"

namespace fuzz {

namespace {

std::jmp_buf runEnd;
char scratch[] = "/tmp/lottery-digits-fuzz-XXXXXX";
int scratchDirectory = -1;
// The fuzzer's own directory: its corpus and artifact paths may be relative.
int fuzzerDirectory = -1;

// The scratch directory goes when the fuzzer ends.
void removeScratchDirectory() {
  for (const char* name : {"Tyraji.txt", "Rezult.txt", "typed", "report"}) unlinkat(scratchDirectory, name, 0);
  rmdir(scratch);
}

}  // namespace

void enterScratchDirectory() {
  if (scratchDirectory >= 0) return;
  if (mkdtemp(scratch) == nullptr) abort();
  scratchDirectory = open(scratch, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  fuzzerDirectory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (scratchDirectory < 0 || fuzzerDirectory < 0) abort();
  atexit(removeScratchDirectory);
  // The console's output goes nowhere; the reports on standard error are left
  // to the fuzzer's -close_fd_mask.
  const int null = open("/dev/null", O_RDWR);
  if (null < 0) abort();
  dup2(null, 1);
  close(null);
}

void writeFile(const char* name, const uint8_t* bytes, size_t size) {
  const int file = openat(scratchDirectory, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) abort();
  size_t done = 0;
  while (done < size) {
    const ssize_t put = write(file, bytes + done, size - done);
    if (put <= 0) abort();
    done += static_cast<size_t>(put);
  }
  close(file);
}

void takeStandardInputFrom(const char* name) {
  const int file = openat(scratchDirectory, name, O_RDONLY | O_CLOEXEC);
  if (file < 0) abort();
  dup2(file, 0);
  close(file);
}

void takeStandardErrorTo(const char* name) {
  const int file = openat(scratchDirectory, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) abort();
  dup2(file, 2);
  close(file);
}

std::string readFile(const char* name) {
  const int file = openat(scratchDirectory, name, O_RDONLY | O_CLOEXEC);
  if (file < 0) abort();
  std::string content;
  char block[4096];
  for (ssize_t got; (got = read(file, block, sizeof block)) > 0;) content.append(block, static_cast<size_t>(got));
  close(file);
  return content;
}

int32_t runToItsEnd(void (*routine)()) {
  recio::restartServices(endOfRun);
  if (fchdir(scratchDirectory) != 0) abort();
  // Nothing between here and the end holds anything that needs unwinding: the
  // services keep their state in plain static records.
  const int code = setjmp(runEnd);
  if (code == 0) {
    routine();
    // Every run ends through one of the ends of the run.
    abort();
  }
  if (fchdir(fuzzerDirectory) != 0) abort();
  return code - 1;
}

void endOfRun(int32_t code) { std::longjmp(runEnd, code + 1); }

}  // namespace fuzz
