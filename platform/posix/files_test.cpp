/*
 * Runs the handle functions of the platform layer against real files, pipes and devices, and
 * checks both the failure class returned and the content left behind. Changes that could not be
 * undone in the test process, such as giving up root or a file size limit, are made in a child
 * that answers by its exit code. The limit on open handles is lowered and put back in place.
 * startProcess, called directly in one test, leaves its ignored signals set for the tests that
 * follow in the same process.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/platform.h"
#include "tests/support/run_program.h"

namespace platform {
namespace {

using namespace testing_support;

// The pointer borrows the string's buffer. Given a temporary, as in bytesOf("ab"), it is good only
// until the end of the full expression, so it is not to be stored.
const uint8_t* bytesOf(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

TEST(FilesTest, OpensOnlyWhatExistsAndNeverEmptiesIt) {
  ScratchDir dir;
  dir.write("old.txt", "old content");
  // Each access has its own open flags, so creation and truncation are ruled out for all three.
  for (const Access access : {Access::readWrite, Access::readOnly, Access::writeOnly}) {
    const OpenResult missing = openExisting(dir.file("missing.txt").c_str(), access, Sharing::withReaders);
    EXPECT_EQ(missing.failure, Failure::notFound);
    EXPECT_EQ(missing.handle, kNoHandle);
    EXPECT_FALSE(dir.exists("missing.txt"));

    const OpenResult old = openExisting(dir.file("old.txt").c_str(), access, Sharing::withReaders);
    ASSERT_EQ(old.failure, Failure::none);
    EXPECT_EQ(closeHandle(old.handle), Failure::none);
    EXPECT_EQ(dir.read("old.txt"), "old content");

    // A file used as a directory gives ENOTDIR, which failureOf puts in the same class as ENOENT.
    EXPECT_EQ(openExisting(dir.file("old.txt/inner").c_str(), access, Sharing::withReaders).failure, Failure::notFound);
    // A directory can be opened for reading by the system, but it is no file.
    EXPECT_EQ(openExisting(dir.path.c_str(), access, Sharing::withReaders).failure, Failure::invalidAccess);
  }
}

TEST(FilesTest, OpenFailuresOfRightsAndHandles) {
  ScratchDir dir;
  dir.write("a.txt", "x");
  {
    // Rights are checked in a child that file permissions bind (one that has
    // given up root, where the tests run as root).
    chmod(dir.file("a.txt").c_str(), 0400);
    RunOptions options;
    options.unprivileged = true;
    const RunResult child = runInChild(
        [&] {
          const OpenResult opened = openExisting(dir.file("a.txt").c_str(), Access::readWrite, Sharing::withReaders);
          // _exit ends the child without running the exit handlers and stream flushes it inherited
          // from the test program.
          _exit(opened.failure == Failure::accessDenied ? 0 : 1);
        },
        options);
    EXPECT_EQ(child.exitCode, 0);
    chmod(dir.file("a.txt").c_str(), 0666);
  }
  struct rlimit saved;
  getrlimit(RLIMIT_NOFILE, &saved);
  // The limit is one above the highest number allowed: with 0, 1 and 2 taken, a limit of 3 leaves
  // none and open fails with EMFILE. Only the soft limit is lowered, so it can be raised again
  // without special rights.
  struct rlimit tight = {3, saved.rlim_max};
  setrlimit(RLIMIT_NOFILE, &tight);
  const Failure failure = openExisting(dir.file("a.txt").c_str(), Access::readOnly, Sharing::withReaders).failure;
  // Restored before the result is checked, since reporting a failure may itself need a handle.
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(failure, Failure::tooManyOpenFiles);
}

TEST(FilesTest, ReadsWritesSeeksAndCuts) {
  ScratchDir dir;
  dir.write("f.txt", "0123456789");
  const OpenResult file = openExisting(dir.file("f.txt").c_str(), Access::readWrite, Sharing::withReaders);
  ASSERT_EQ(file.failure, Failure::none);
  uint8_t bytes[16] = {};
  ReadResult got = readBytes(file.handle, bytes, 4);
  EXPECT_EQ(got.count, 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 4), "0123");
  // The first read left the position at 4. The cut leaves "012345", and "ab" written at 2 makes
  // "01ab45" with the position at 4 again, so the next read finds just the two bytes "45".
  EXPECT_EQ(setLength(file.handle, 6), Failure::none);
  EXPECT_EQ(seekTo(file.handle, 2), Failure::none);
  EXPECT_EQ(writeBytes(file.handle, bytesOf("ab"), 2), Failure::none);
  got = readBytes(file.handle, bytes, 16);
  EXPECT_EQ(got.count, 2);
  got = readBytes(file.handle, bytes, 16);
  // The end of a file is a count of 0 without a failure; a read shorter than asked is no failure
  // either.
  EXPECT_EQ(got.count, 0);
  EXPECT_EQ(got.failure, Failure::none);
  EXPECT_EQ(closeHandle(file.handle), Failure::none);
  EXPECT_EQ(dir.read("f.txt"), "01ab45");
}

TEST(FilesTest, ADeviceOrAPipeHasNoLengthToCut) {
  const OpenResult full = openExisting("/dev/full", Access::readWrite, Sharing::withReaders);
  ASSERT_EQ(full.failure, Failure::none);
  // The system refuses to cut a device or a pipe; setLength then asks what the handle is and drops
  // the error because it is not a regular file.
  EXPECT_EQ(setLength(full.handle, 0), Failure::none);
  closeHandle(full.handle);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_EQ(setLength(ends[1], 0), Failure::none);
  close(ends[0]);
  close(ends[1]);
}

TEST(FilesTest, WriteFailuresComeAsTheirClass) {
  ScratchDir dir;
  dir.write("r.txt", "keep");
  const OpenResult readOnly = openExisting(dir.file("r.txt").c_str(), Access::readOnly, Sharing::withReaders);
  ASSERT_EQ(readOnly.failure, Failure::none);
  // The system answers EBADF for a write to a handle opened for reading, and failureOf counts that
  // as accessDenied.
  EXPECT_EQ(writeBytes(readOnly.handle, bytesOf("x"), 1), Failure::accessDenied);
  closeHandle(readOnly.handle);
  EXPECT_EQ(dir.read("r.txt"), "keep");

  const OpenResult full = openExisting("/dev/full", Access::writeOnly, Sharing::withReaders);
  ASSERT_EQ(full.failure, Failure::none);
  EXPECT_EQ(writeBytes(full.handle, bytesOf("x"), 1), Failure::diskFull);
  closeHandle(full.handle);

  startProcess();  // a vanished reader is a failed write, not a signal
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  // The write fails with EPIPE, which has no case of its own in failureOf and so comes out as
  // other.
  EXPECT_EQ(writeBytes(ends[1], bytesOf("x"), 1), Failure::other);
  close(ends[1]);
}

TEST(FilesTest, SizeLimitStoresWhatFitsThenIsAFullDisk) {
  ScratchDir dir;
  dir.write("big.txt", "");
  RunOptions options;
  // Of the 100 bytes the first write stores 50. writeAll then asks for the other 50 and gets
  // EFBIG, which is classed as diskFull.
  options.fileSizeLimit = 50;
  const RunResult child = runInChild(
      [&] {
        // Without this SIGXFSZ would keep its default action and kill the child before the write
        // could return an error.
        startProcess();
        const OpenResult file = openExisting(dir.file("big.txt").c_str(), Access::writeOnly, Sharing::withReaders);
        const std::string hundred(100, 'z');
        _exit(writeBytes(file.handle, bytesOf(hundred), 100) == Failure::diskFull ? 0 : 1);
      },
      options);
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_EQ(dir.read("big.txt"), std::string(50, 'z'));
}

TEST(FilesTest, ShortWritesAreContinuedUntilEveryByteIsWritten) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // A non-blocking pipe takes only what fits each time.
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  // 1 << 20 bytes are far more than a pipe holds by default, so the writer meets both short writes
  // and EAGAIN, and has to wait for room.
  std::string sent(1 << 20, '\0');
  // The pattern repeats every 251 bytes, which does not line up with the reader's 1000 or with
  // powers of two, so a piece lost or moved shows up.
  for (size_t at = 0; at < sent.size(); ++at) sent[at] = static_cast<char>(at * 7 % 251);
  std::string received;
  // The pipe must be drained while writeBytes runs; read afterwards in the same thread, it would
  // fill and the write would wait for ever.
  std::thread reader([&] {
    char chunk[1000];
    ssize_t got;
    while ((got = read(ends[0], chunk, sizeof chunk)) > 0) received.append(chunk, static_cast<size_t>(got));
  });
  EXPECT_EQ(writeBytes(ends[1], bytesOf(sent), static_cast<int32_t>(sent.size())), Failure::none);
  // The reader stops only when read returns 0, which needs the writing end closed; joined before
  // that, it would never finish.
  close(ends[1]);
  reader.join();
  close(ends[0]);
  // Compared as a plain condition, so that a mismatch does not print a megabyte of bytes.
  EXPECT_TRUE(received == sent);
}

TEST(FilesTest, AFileWrittenIsOneOpensAloneAndAFileReadIsSharedByReaders) {
  ScratchDir dir;
  dir.write("f.txt", "content");
  // Only two shared claims go together; a claim held alone conflicts with either kind, whichever
  // came first.
  const struct {
    Sharing first;
    Sharing second;
    Failure expected;
  } cases[] = {
      {Sharing::withReaders, Sharing::withReaders, Failure::none},
      {Sharing::withReaders, Sharing::alone, Failure::accessDenied},
      {Sharing::alone, Sharing::withReaders, Failure::accessDenied},
      {Sharing::alone, Sharing::alone, Failure::accessDenied},
  };
  for (const auto& row : cases) {
    // Two opens in one process conflict as two processes would; the second
    // open's access does not matter.
    const OpenResult first = openExisting(dir.file("f.txt").c_str(), Access::readWrite, row.first);
    ASSERT_EQ(first.failure, Failure::none);
    for (const Access access : {Access::readWrite, Access::readOnly, Access::writeOnly}) {
      const OpenResult second = openExisting(dir.file("f.txt").c_str(), access, row.second);
      EXPECT_EQ(second.failure, row.expected);
      if (second.failure == Failure::none) closeHandle(second.handle);
    }
    // The claim ends with the close.
    closeHandle(first.handle);
    // Opened with the second row's sharing: where that is alone, it succeeds only if no claim at
    // all is left on the file.
    const OpenResult after = openExisting(dir.file("f.txt").c_str(), Access::readWrite, row.second);
    EXPECT_EQ(after.failure, Failure::none);
    closeHandle(after.handle);
  }
  EXPECT_EQ(dir.read("f.txt"), "content");
}

TEST(FilesTest, ANamedPipeIsNoFileForAnyAccessAndADeviceIsNeverClaimed) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0666), 0);
  // Nobody holds the other end, so a one-way open that waited would hang here. Opened for writing
  // only, the pipe gives ENXIO, classed as invalidAccess; the other two opens succeed and are
  // refused by the kind of the file.
  for (const Access access : {Access::readWrite, Access::readOnly, Access::writeOnly}) {
    EXPECT_EQ(openExisting(dir.file("pipe").c_str(), access, Sharing::withReaders).failure, Failure::invalidAccess);
  }
  const OpenResult first = openExisting("/dev/null", Access::readWrite, Sharing::alone);
  ASSERT_EQ(first.failure, Failure::none);
  // Two claims of this kind would conflict on a regular file; claim returns before locking
  // anything else.
  const OpenResult second = openExisting("/dev/null", Access::readWrite, Sharing::alone);
  EXPECT_EQ(second.failure, Failure::none);
  closeHandle(second.handle);
  closeHandle(first.handle);
}

}  // namespace
}  // namespace platform
