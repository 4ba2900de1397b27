/*
 * Checks the platform's file calls against the running system, on scratch files, pipes, the NUL
 * device and the standard handles. A test gets a handle from openExisting, or wraps a raw one with
 * handleOf, and judges the calls by the Failure, the count and the bytes left in the folder. Raw
 * CreateFileA handles play the other programs that hold a file, so the order of opening and
 * closing decides what each later open may do.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/win32/scratch_folder.h"
#include "platform/win32/system.h"

namespace platform {
namespace {

// Borrows the string's storage. A literal passed here becomes a temporary that lives to the end of
// the full expression, long enough for the write it is an argument of.
const uint8_t* bytesOf(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

// Access and sharing reach the system unchanged, so a test can pose as another program. The caller
// closes the handle; a refusal gives INVALID_HANDLE_VALUE.
HANDLE openAs(const std::string& name, DWORD access, DWORD sharing) {
  return CreateFileA(name.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Owns both ends. A test that closes an end itself must set it to nullptr, or the destructor
// closes it a second time.
struct Pipe {
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  Pipe() { CreatePipe(&reader, &writer, nullptr, 0); }
  ~Pipe() {
    if (reader != nullptr) CloseHandle(reader);
    if (writer != nullptr) CloseHandle(writer);
  }
};

TEST(FilesTest, OpensOnlyWhatExistsAndNeverEmptiesIt) {
  ScratchFolder folder;
  folder.write("old.txt", "old content");
  CreateDirectoryA(folder.file("folder").c_str(), nullptr);
  for (const Access access : {Access::readWrite, Access::readOnly, Access::writeOnly}) {
    const OpenResult missing = openExisting(folder.file("missing.txt").c_str(), access, Sharing::withReaders);
    EXPECT_EQ(missing.failure, Failure::notFound);
    EXPECT_EQ(missing.handle, kNoHandle);
    EXPECT_FALSE(folder.exists("missing.txt"));

    const OpenResult old = openExisting(folder.file("old.txt").c_str(), access, Sharing::withReaders);
    ASSERT_EQ(old.failure, Failure::none);
    // A file's handle must lie above the standard ones, or it could be mistaken for one of them.
    EXPECT_GT(old.handle, kStandardError);
    EXPECT_EQ(closeHandle(old.handle), Failure::none);
    EXPECT_EQ(folder.read("old.txt"), "old content");

    const auto failureOpening = [access](const std::string& name) {
      return openExisting(name.c_str(), access, Sharing::withReaders).failure;
    };
    // Windows reports a missing folder on the way as another error than a missing file; both must
    // come as notFound.
    EXPECT_EQ(failureOpening(folder.file("none\\old.txt")), Failure::notFound);
    EXPECT_EQ(failureOpening(folder.file("old.txt\\inner")), Failure::notFound);
    // The system refuses a directory as access denied; it is no file at all.
    EXPECT_EQ(failureOpening(folder.file("folder")), Failure::invalidAccess);
  }
}

TEST(FilesTest, ReadsWritesSeeksAndCutsWithoutMovingThePosition) {
  ScratchFolder folder;
  folder.write("f.txt", "0123456789");
  const OpenResult file = openExisting(folder.file("f.txt").c_str(), Access::readWrite, Sharing::withReaders);
  ASSERT_EQ(file.failure, Failure::none);
  uint8_t bytes[16] = {};
  ReadResult got = readBytes(file.handle, bytes, 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), static_cast<size_t>(got.count)), "0123");
  // The position is 4 here. The cut leaves "012345", and the next read gives "45" because the
  // position stayed; had it moved to the new end, nothing would come.
  EXPECT_EQ(setLength(file.handle, 6), Failure::none);
  got = readBytes(file.handle, bytes, 16);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), static_cast<size_t>(got.count)), "45");
  // At the end of the file a read gives 0 bytes and no failure, so a caller tells the end by the
  // count.
  got = readBytes(file.handle, bytes, 16);
  EXPECT_EQ(got.count, 0);
  EXPECT_EQ(got.failure, Failure::none);
  // Counted from the start: "ab" replaces bytes 2 and 3, and "012345" becomes "01ab45".
  EXPECT_EQ(seekTo(file.handle, 2), Failure::none);
  EXPECT_EQ(writeBytes(file.handle, bytesOf("ab"), 2), Failure::none);
  EXPECT_EQ(seekTo(file.handle, -1), Failure::invalidAccess);
  EXPECT_EQ(closeHandle(file.handle), Failure::none);
  EXPECT_EQ(folder.read("f.txt"), "01ab45");
}

TEST(FilesTest, AFileReadSharesReadingAndWritingAndAFileWrittenSharesReadingOnly) {
  ScratchFolder folder;
  folder.write("held.txt", "held");
  {
    // Held by a program that shares nothing: every attempt is a sharing
    // violation, which the user meets as access denied.
    const HANDLE exclusive = openAs(folder.file("held.txt"), GENERIC_READ, 0);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    for (const Sharing sharing : {Sharing::withReaders, Sharing::alone}) {
      for (const Access access : {Access::readWrite, Access::readOnly, Access::writeOnly}) {
        EXPECT_EQ(openExisting(folder.file("held.txt").c_str(), access, sharing).failure, Failure::accessDenied);
      }
    }
    CloseHandle(exclusive);
  }
  {
    // A file only read: an editor that shares reading and writing may hold it,
    // and others may read and write it meanwhile, but not delete it.
    const HANDLE editor = openAs(folder.file("held.txt"), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(editor, INVALID_HANDLE_VALUE);
    // Windows checks sharing both ways: the editor must allow this open, and this open must allow
    // the writing the editor already has.
    const OpenResult unit = openExisting(folder.file("held.txt").c_str(), Access::readWrite, Sharing::withReaders);
    ASSERT_EQ(unit.failure, Failure::none);
    const HANDLE viewer = openAs(folder.file("held.txt"), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_NE(viewer, INVALID_HANDLE_VALUE);
    CloseHandle(viewer);
    // This open shares reading alone, which conflicts with the editor's write access.
    EXPECT_EQ(openAs(folder.file("held.txt"), GENERIC_READ, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
    // Deleting needs every open handle to share deletion, and the editor's does not.
    EXPECT_FALSE(DeleteFileA(folder.file("held.txt").c_str()));
    // Nor may it be written under another name by a unit that writes.
    const OpenResult writer = openExisting(folder.file("held.txt").c_str(), Access::readWrite, Sharing::alone);
    EXPECT_EQ(writer.failure, Failure::accessDenied);
    EXPECT_EQ(closeHandle(unit.handle), Failure::none);
    CloseHandle(editor);
  }
  {
    // A file written: a writer already there refuses the unit; while the unit
    // has it, a viewer may read it, and no one else may write it.
    const HANDLE editor = openAs(folder.file("held.txt"), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(editor, INVALID_HANDLE_VALUE);
    // The editor would share writing, but Sharing::alone does not accept a writer that is already
    // there.
    EXPECT_EQ(openExisting(folder.file("held.txt").c_str(), Access::readWrite, Sharing::alone).failure,
              Failure::accessDenied);
    // Ends the write access that stood in the way, so the same open succeeds next.
    CloseHandle(editor);
    const OpenResult unit = openExisting(folder.file("held.txt").c_str(), Access::readWrite, Sharing::alone);
    ASSERT_EQ(unit.failure, Failure::none);
    // The viewer has to share writing itself, because the unit holds write access.
    const HANDLE viewer = openAs(folder.file("held.txt"), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_NE(viewer, INVALID_HANDLE_VALUE);
    CloseHandle(viewer);
    EXPECT_EQ(openAs(folder.file("held.txt"), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE),
              INVALID_HANDLE_VALUE);
    // Sharing counts by handle, not by process: a second open from this same process is refused
    // like a stranger's.
    for (const Sharing sharing : {Sharing::withReaders, Sharing::alone}) {
      EXPECT_EQ(openExisting(folder.file("held.txt").c_str(), Access::readWrite, sharing).failure,
                Failure::accessDenied);
    }
    EXPECT_EQ(closeHandle(unit.handle), Failure::none);
  }
  EXPECT_EQ(folder.read("held.txt"), "held");
}

TEST(FilesTest, APipeIsNoFileAndTheNullDeviceIsTakenAsItIs) {
  const char name[] = "\\\\.\\pipe\\lottery-digits-no-file";
  // The pipe must exist during the open, so that the refusal is about its kind and not about a
  // missing name.
  const HANDLE server = CreateNamedPipeA(name, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 4, 512, 512, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  EXPECT_EQ(openExisting(name, Access::readWrite, Sharing::withReaders).failure, Failure::invalidAccess);
  CloseHandle(server);
  const OpenResult first = openExisting("NUL", Access::readWrite, Sharing::alone);
  ASSERT_EQ(first.failure, Failure::none);
  // On a file the second open with Sharing::alone would be refused, as the test above shows; the
  // device takes both.
  const OpenResult second = openExisting("NUL", Access::readWrite, Sharing::alone);
  EXPECT_EQ(second.failure, Failure::none);
  if (second.failure == Failure::none) closeHandle(second.handle);
  closeHandle(first.handle);
}

TEST(FilesTest, WriteFailuresComeAsTheirClass) {
  ScratchFolder folder;
  folder.write("r.txt", "keep");
  const OpenResult readOnly = openExisting(folder.file("r.txt").c_str(), Access::readOnly, Sharing::withReaders);
  ASSERT_EQ(readOnly.failure, Failure::none);
  EXPECT_EQ(writeBytes(readOnly.handle, bytesOf("x"), 1), Failure::accessDenied);
  EXPECT_NE(setLength(readOnly.handle, 0), Failure::none);
  closeHandle(readOnly.handle);
  EXPECT_EQ(folder.read("r.txt"), "keep");

  {
    Pipe pipe;
    // With no reader left the write fails at once, and a broken pipe has no class of its own.
    CloseHandle(pipe.reader);
    pipe.reader = nullptr;
    EXPECT_EQ(writeBytes(handleOf(pipe.writer), bytesOf("x"), 1), Failure::other);
  }

  // Wine shows the host's full device; Windows has none to offer.
  const OpenResult full = openExisting("Z:\\dev\\full", Access::writeOnly, Sharing::withReaders);
  // The skip leaves the test here; the checks above have already run.
  if (full.failure == Failure::notFound) GTEST_SKIP() << "no full device";
  ASSERT_EQ(full.failure, Failure::none);
  EXPECT_EQ(writeBytes(full.handle, bytesOf("x"), 1), Failure::diskFull);
  closeHandle(full.handle);
}

TEST(FilesTest, APipeWhoseWriterHasGoneIsTheEndOfTheInput) {
  Pipe pipe;
  DWORD put = 0;
  // Two bytes fit in the pipe's buffer, so this returns although nobody reads yet.
  WriteFile(pipe.writer, "ab", 2, &put, nullptr);
  // Must come before the reads: with a writer still open, the second one would wait forever.
  CloseHandle(pipe.writer);
  pipe.writer = nullptr;
  uint8_t bytes[8];
  // Bytes in the buffer outlast their writer: 8 are asked for, 2 come.
  const ReadResult first = readBytes(handleOf(pipe.reader), bytes, 8);
  EXPECT_EQ(first.count, 2);
  const ReadResult end = readBytes(handleOf(pipe.reader), bytes, 8);
  EXPECT_EQ(end.count, 0);
  EXPECT_EQ(end.failure, Failure::none);
}

TEST(FilesTest, ADeviceOrAPipeHasNoLengthToCut) {
  const OpenResult none = openExisting("NUL", Access::readWrite, Sharing::withReaders);
  ASSERT_EQ(none.failure, Failure::none);
  // Success here means there was nothing to cut, unlike the read-only file above, where the cut
  // must fail.
  EXPECT_EQ(setLength(none.handle, 0), Failure::none);
  closeHandle(none.handle);
  Pipe pipe;
  EXPECT_EQ(setLength(handleOf(pipe.writer), 0), Failure::none);
}

TEST(FilesTest, ShortWritesAreContinuedUntilEveryByteIsWritten) {
  // A pipe that does not wait takes only what fits each time.
  const char name[] = "\\\\.\\pipe\\lottery-digits-short-writes";
  const HANDLE server = CreateNamedPipeA(name, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 512, 512,
                                         0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  // The client must be connected before the first write, which a pipe without one refuses.
  const HANDLE client = CreateFileA(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  std::string sent(1 << 18, '\0');
  // The pattern repeats every 251 bytes, which divides neither 512 nor 1000. Losing 512 bytes
  // would shift what follows by 10 places and show in the comparison.
  for (size_t at = 0; at < sent.size(); ++at) sent[at] = static_cast<char>(at * 7 % 251);
  std::string received;
  // Has to run beside the write, which cannot finish 262144 bytes through so small a pipe unless
  // someone empties it.
  std::thread reader([&] {
    char chunk[1000];
    DWORD got = 0;
    // Stops by the count, since the server stays open and no end of input would come.
    while (received.size() < sent.size() && ReadFile(client, chunk, sizeof chunk, &got, nullptr)) {
      received.append(chunk, got);
    }
  });
  EXPECT_EQ(writeBytes(handleOf(server), bytesOf(sent), static_cast<int32_t>(sent.size())), Failure::none);
  // Only after the join may this thread close the client and look at received.
  reader.join();
  CloseHandle(client);
  CloseHandle(server);
  EXPECT_TRUE(received == sent);
}

TEST(FilesTest, AProcessStartedWithoutStandardHandlesWritesToNowhere) {
  // These belong to the whole process, so they are put back before any check runs.
  const HANDLE saved[] = {GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
                          GetStdHandle(STD_ERROR_HANDLE)};
  SetStdHandle(STD_INPUT_HANDLE, nullptr);
  // Null and INVALID_HANDLE_VALUE both stand for a missing handle, and startProcess must replace
  // either.
  SetStdHandle(STD_OUTPUT_HANDLE, INVALID_HANDLE_VALUE);
  SetStdHandle(STD_ERROR_HANDLE, nullptr);
  startProcess();
  uint8_t bytes[4];
  const ReadResult read = readBytes(kStandardInput, bytes, 4);
  const Failure written = writeBytes(kStandardOutput, bytesOf("x"), 1);
  const Failure reported = writeBytes(kStandardError, bytesOf("x"), 1);
  // Closes the replacements startProcess set, so it must precede the restoring, or the saved
  // handles would be closed instead.
  for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) CloseHandle(GetStdHandle(which));
  SetStdHandle(STD_INPUT_HANDLE, saved[0]);
  SetStdHandle(STD_OUTPUT_HANDLE, saved[1]);
  SetStdHandle(STD_ERROR_HANDLE, saved[2]);
  EXPECT_EQ(read.count, 0);
  EXPECT_EQ(read.failure, Failure::none);
  EXPECT_EQ(written, Failure::none);
  EXPECT_EQ(reported, Failure::none);
}

}  // namespace
}  // namespace platform
